// The banner's layout and slide, then whole fetches against the loopback HTTPS server in a headless engine.
#include "online/Banner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "tests/support/AdReplies.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace {

using testsupport::HttpReply;

// The expected heights fit a 320 by 50 shape scaled to the shorter side, with the fraction
// dropped: 720 * 50 / 320 = 112.5 gives 112, and 480 * 50 / 320 gives exactly 75. The move is that
// height as a fraction of the screen's height, not of its shorter side.
TEST(BannerTest, SizeComesFromTheScreensShorterSide) {
  struct Case {
    int w, h, width, height;
    float move;
  };
  // The portrait case tells the two sides apart: the width comes from 480, but the move divides by
  // 854.
  const Case cases[] = {{1280, 720, 720, 112, 112.0f / 720}, {854, 480, 480, 75, 75.0f / 480},
                        {480, 854, 480, 75, 75.0f / 854}};
  for (const Case& c : cases) {
    Banner b;
    b.SizeFor(c.w, c.h);
    EXPECT_EQ(b.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(b.height, c.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.animationMoveHeight, c.move) << c.w << "x" << c.h;
  }
}

// Drives the slide frame by frame without an engine or a fetch. Both directions take 60 steps; m
// is how far the banner is off the screen, from 1 (fully out) to 0 (in place), and alpha ends at
// 0.5 when shown.
TEST(BannerTest, SlideByFrameOnTwoScreens) {
  struct Frame {
    int frame;
    int state;
    float m, alpha;
  };
  // Opening: m = 1 - t^2, alpha = t / 2; closing: m = (1 - l)^2, alpha = l / 2, l = (60 - count) / 60.
  const Frame opening[] = {{1, Banner::ANIMATION_OPENING, 1 - 1.0f / 3600, 1.0f / 120},
                           {30, Banner::ANIMATION_OPENING, 0.75f, 0.25f},
                           {59, Banner::ANIMATION_OPENING, 1 - (59.0f / 60) * (59.0f / 60), 59.0f / 120},
                           {60, Banner::SHOWN, 0, 0.5f}};
  // Closing does not run the opening backwards: halfway through, l = 30 / 60 = 0.5, so m = 0.25,
  // while the opening at frame 30 has m = 1 - 0.25 = 0.75. Only alpha is the same there.
  const Frame closing[] = {{1, Banner::ANIMATION_CLOSING, (1.0f / 60) * (1.0f / 60), 59.0f / 120},
                           {30, Banner::ANIMATION_CLOSING, 0.25f, 0.25f},
                           {60, Banner::HIDDEN, 1, 0}};
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{854, 480}}) {
    for (int position : {Banner::POSITION_TOP, Banner::POSITION_BOTTOM}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " edge " + std::to_string(position));
      Banner b;
      b.position = position;
      b.SizeFor(w, h);
      b.Open();  // not ready: nothing
      EXPECT_EQ(b.GetAnimationState(), Banner::HIDDEN);
      // Set by hand in place of a finished fetch; Open does nothing while this is false.
      b.ready = true;
      b.Close();  // hidden: nothing
      EXPECT_EQ(b.GetAnimationState(), Banner::HIDDEN);
      b.Open();
      int done = 0;
      // Steps on from the last checked frame, not from the start, so the tables must be in rising
      // frame order and done must go back to 0 before the closing one.
      auto check = [&](const Frame& f) {
        while (done < f.frame) {
          b.StepSlide();
          ++done;
        }
        EXPECT_EQ(b.GetAnimationState(), f.state) << "frame " << f.frame;
        const Banner::Slide s = b.SlideAt();
        EXPECT_NEAR(s.m, f.m, 1e-5) << "frame " << f.frame;
        EXPECT_NEAR(s.alpha, f.alpha, 1e-5) << "frame " << f.frame;
        // Anchors count from 0 at the bottom edge to 1 at the top, so a hidden banner lies above 1
        // or below 0. On 1280x720 at m = 0.75 the top banner's anchor is 1 + 0.75 * 112 / 720,
        // about 1.117.
        const float y = position == Banner::POSITION_TOP ? 1 + f.m * b.animationMoveHeight
                                                         : -f.m * b.animationMoveHeight;
        EXPECT_NEAR(b.AnchorY(s.m), y, 1e-5) << "frame " << f.frame;
      };
      for (const Frame& f : opening) check(f);
      b.Open();  // shown: nothing
      EXPECT_EQ(b.GetAnimationState(), Banner::SHOWN);
      b.Close();
      done = 0;
      for (const Frame& f : closing) check(f);
    }
  }
}

// Of the three links the middle one has no src, so a pick must be one of the outer two. When no
// link qualifies, the banner's own link has to survive the parse.
TEST(BannerTest, ThePickIsSeededAndSkipsLinksWithoutBothAttributes) {
  const std::string list =
      "<?xml version=\"1.0\"?><r><link url=\"https://a/\" src=\"https://a/i.png\"/><link url=\"https://b/\"/>"
      "<link url=\"https://c/\" src=\"https://c/i.png\"/></r>";
  std::set<std::string> seen;
  for (int run = 0; run < 40; ++run) {
    Banner b;
    b.linkUrl = "https://own/";
    b.ParseXML(list);
    EXPECT_NE(b.linkUrl, "https://b/");
    // Both addresses must come from the same element: each usable src is its url followed by
    // i.png.
    EXPECT_EQ(b.srcUrl, b.linkUrl + "i.png");
    seen.insert(b.linkUrl);
    b.ParseXML(list);  // the stream moves on
    seen.insert(b.linkUrl);
  }
  // Exactly two means that both usable links turn up over the runs and that the banner's own link
  // was replaced in each parse.
  EXPECT_EQ(seen.size(), 2u);
  Banner none;
  none.linkUrl = "https://own/";
  none.srcUrl = "https://old/i.png";
  none.ParseXML("<r><link url=\"https://b/\"/></r>");
  // The two fields are treated differently on purpose of the fetch: the tap target stays usable,
  // while the image address is emptied so that the earlier one is not requested again.
  EXPECT_EQ(none.linkUrl, "https://own/");
  EXPECT_EQ(none.srcUrl, "");
}

// Eight links and six picks in a row make a short fingerprint of a seed's sequence.
TEST(BannerTest, TheSameSeedPicksTheSameLinks) {
  std::string list = "<r>";
  for (int i = 0; i < 8; ++i)
    list += "<link url=\"https://l/" + std::to_string(i) + "\" src=\"https://l/" + std::to_string(i) + ".png\"/>";
  list += "</r>";
  auto picks = [&](uint64_t seed) {
    Banner b;
    b.SeedPick(seed);
    std::string out;
    for (int i = 0; i < 6; ++i) {
      b.ParseXML(list);
      // The last character identifies the link only because the numbers have one digit; a list of
      // more than ten would need another way.
      out += b.linkUrl.back();
    }
    return out;
  };
  EXPECT_EQ(picks(5), picks(5));
  // Single seeds may agree by chance, so the test asks just that six seeds do not all give one
  // sequence.
  std::set<std::string> bySeed;
  for (uint64_t seed = 0; seed < 6; ++seed) bySeed.insert(picks(seed));
  EXPECT_GT(bySeed.size(), 1u);
}

// ---- End to end over TLS.

std::string MakeImage(const std::string& dir, const std::string& name, int w, int h, bool jpeg) {
  // Paints a one-colour image, saves it under dir and reads the file back, which yields the
  // encoded bytes a server would send. The file itself stays until the fixture removes the
  // directory.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // The happy path reads this colour back from the screen, so a change here must be made there
  // too.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  const std::string path = dir + "/" + name;
  if (jpeg) IMG_SaveJPG(s, path.c_str(), 90);
  else IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  // Binary mode keeps the bytes as they are, and streaming rdbuf copies the zero bytes inside the
  // image as well.
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// Reply bodies are strings while the ad helpers give byte vectors. Building from the iterators
// keeps zero bytes, which a C string would end at.
std::string Str(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Holds a temporary directory, a TLS server and a headless engine. A test first sets its replies
// and variables, then calls Boot, then steps until the banner is ready; a failed fetch makes it
// ready too, so readiness says nothing about success.
class BannerFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pelmora-banner-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    mDir = tmpl;
    mTls = testsupport::MakeTlsFiles(mDir);
    ASSERT_FALSE(mTls.caFile.empty());
    std::string error;
    // The server starts before the variables are set because one of them carries its URL.
    ASSERT_TRUE(mServer.Start(mTls, &error)) << error;
    ::setenv("PELMORA_CA_FILE", mTls.caFile.c_str(), 1);
    ::setenv("PELMORA_AD_URL", mServer.Url("/tq/ad_entry").c_str(), 1);
    ::setenv("PELMORA_AD_CODE", "svc-7", 1);
    ::setenv("PELMORA_AD_LINK", "https://home.example/", 1);
    mPng = MakeImage(mDir, "ad.png", 320, 50, false);
    eng::Log::SetEcho(false);
  }
  // The engine goes first, while the server it may be talking to still runs; the directory goes
  // after both, since it holds the TLS files and the engine's data.
  void TearDown() override {
    mRunner.reset();
    mServer.Stop();
    // The environment belongs to the whole process, so values left here would reach later tests.
    for (const char* k : {"PELMORA_CA_FILE", "PELMORA_AD_URL", "PELMORA_AD_CODE", "PELMORA_AD_LINK"}) ::unsetenv(k);
    std::filesystem::remove_all(mDir);
    eng::Log::SetEcho(true);
  }

  // The happy path's three replies; a test changes one of them.
  void ServeAd(const std::string& link = "https://ad.example/page?id=5") {
    // The entry reply names the list and the list names the image, so the fetch walks the three in
    // this order. Tests rely on a later Serve for the same method and path taking the place of the
    // earlier one.
    mServer.Serve("POST", "/tq/ad_entry", {200, {}, Str(testsupport::AdReply(0, mServer.Url("/ads/list.xml")))});
    mServer.Serve("GET", "/ads/list.xml", {200, {}, testsupport::LinkList(link, mServer.Url("/ads/banner.png"))});
    mServer.Serve("GET", "/ads/banner.png", {200, {}, mPng});
  }

  // Starts an engine on the current environment and puts the banner prefab in its world. No frame
  // is stepped here, so the caller can still act before the first one.
  void Boot(int timeoutSeconds = 10) {
    // Count and HasPrefix look through the whole log, so lines of an earlier boot would be counted
    // again.
    eng::Log::Clear();
    eng::Options o;
    o.headless = true;
    o.dataDir = mDir + "/data";
    o.seedGiven = true;
    o.seed = 3;
    o.resourceDirs = {std::string(PELMORA_SOURCE_DIR) + "/dev-resources"};
    mRunner = std::make_unique<eng::HeadlessRunner>(o);
    ASSERT_TRUE(mRunner->Ok()) << mRunner->Error();
    auto tmpl = eng::Resources::LoadTemplate("GamePrefabs/MenuBanner");
    ASSERT_NE(tmpl, nullptr);
    eng::Object* obj = eng::World::Get().Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    mObject = obj->Handle();
    mBanner = obj->GetComponent<Banner>();
    ASSERT_NE(mBanner, nullptr);
    // Set between creating the object and the first frame, so the fetch runs with the test's own
    // limit.
    mBanner->TimeoutSeconds = timeoutSeconds;
    mOwnImage = obj->GetComponent<eng::UIImage>()->Image;
    ASSERT_NE(mOwnImage, nullptr);
  }

  // Steps frames (with a little wall time for the transfers) until the banner is ready.
  bool StepUntilReady(double seconds = 10) {
    // The deadline is in real time because the transfers are real, while the engine's time
    // advances by frames. A stuck fetch thus ends in false and not in an endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!mBanner->IsReady()) {
      if (std::chrono::steady_clock::now() > end) return false;
      mRunner->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) mRunner->Step();
  }
  // Touch 0 down and up again at the banner's centre (each touch also moves the mouse).
  void Tap() {
    const eng::Rect r = mBanner->GetComponent<eng::UIRect>()->ScreenRect();
    const eng::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    // Press and release go into two separate frames, so the engine sees a touch begin and then
    // end.
    mRunner->Step([&] { eng::Input::TouchDown(0, at); });
    mRunner->Step([&] { eng::Input::TouchUp(0, at); });
  }
  size_t Count(const std::string& line) const {
    size_t n = 0;
    // The comparison is for the whole line and adds 1 for each match, so a line with anything
    // after the expected text does not count.
    for (const auto& l : eng::Log::Lines()) n += l == line;
    return n;
  }
  // For lines whose tail depends on the transport's own error text. rfind with position 0 can
  // match only at the start of a line.
  bool HasPrefix(const std::string& prefix) const {
    for (const auto& l : eng::Log::Lines())
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  eng::Texture* Image() const { return mBanner->GetComponent<eng::UIImage>()->Image.get(); }

  std::string mDir;
  testsupport::TlsFiles mTls;
  testsupport::LoopbackHttpsServer mServer;
  std::string mPng;
  // Null outside a run. mBanner points into this engine's world, so it is stale after a reset
  // until the next Boot.
  std::unique_ptr<eng::HeadlessRunner> mRunner;
  eng::ObjectHandle mObject;
  Banner* mBanner = nullptr;
  // Sharing ownership keeps the prefab's texture alive even after the banner drops it. No new
  // texture can then get the same address, which is what makes the pointer comparisons with
  // Image() reliable.
  std::shared_ptr<eng::Texture> mOwnImage;
};

// Follows the whole chain from the three requests to the pixels on the screen and the page opened
// by a tap.
TEST_F(BannerFetchTest, HappyPathSlidesInWithTheAdAndOneTapOpensItsPageOnce) {
  ServeAd();
  Boot();
  ASSERT_TRUE(StepUntilReady());
  const auto seen = mServer.Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/tq/ad_entry");
  // The variable's ad code must arrive through the same encoder that the banner uses.
  EXPECT_EQ(seen[0].body, Str(BannerCodec::WriteRequest("svc-7")));
  EXPECT_EQ(seen[1].path, "/ads/list.xml");
  EXPECT_EQ(seen[2].path, "/ads/banner.png");
  EXPECT_EQ(mBanner->linkUrl, "https://ad.example/page?id=5");
  ASSERT_NE(Image(), mOwnImage.get());
  EXPECT_EQ(Image()->width, 320);
  EXPECT_EQ(Image()->height, 50);
  // The banner keeps its size from the screen, 480 by 480 * 50 / 320 = 75, and takes nothing from
  // the image's pixel size.
  EXPECT_EQ(mBanner->width, 480);
  EXPECT_EQ(mBanner->height, 75);
  EXPECT_EQ(mBanner->GetAnimationState(), Banner::ANIMATION_OPENING);
  // The slide lasts 60 frames, and StepUntilReady may have used one already; further steps leave
  // it shown.
  Steps(60);
  EXPECT_EQ(mBanner->GetAnimationState(), Banner::SHOWN);
  const eng::UIImage* img = mBanner->GetComponent<eng::UIImage>();
  // The slide ends at half alpha, and doubling it brings the drawn strength to 1.
  EXPECT_FLOAT_EQ(img->Tint.a, 0.5f);
  EXPECT_TRUE(img->DoubleTint);  // drawn at full strength, neither dimmed nor half transparent
  const eng::Rect r = mBanner->GetComponent<eng::UIRect>()->ScreenRect();
  // ScreenRect measures y upwards from the bottom, so the top edge is y plus height.
  EXPECT_FLOAT_EQ(r.y + r.height, eng::SCREEN_HEIGHT);  // flush with the top edge
  // The drawing has to be requested before the step whose picture ReadScreen then returns.
  mRunner->DrawNextFrame();
  mRunner->Step();
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::Renderer::ReadScreen(rgba, w, h));
  // Takes the pixel in the middle of the banner. 75 / 480 of the rows is its height, and half of
  // that its middle: with h = 480 this is row 37, counted from the top, at column w / 2.
  const uint32_t centre = rgba[static_cast<size_t>(h * 75 / 480 / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)];
  // Reading the word as bytes gives the channels in memory order, red first, whatever the
  // machine's byte order.
  const uint8_t* px = reinterpret_cast<const uint8_t*>(&centre);
  EXPECT_NEAR(px[0], 200, 2);  // the image's own colour: the doubled tint neither dims nor fades it
  EXPECT_NEAR(px[1], 40, 2);
  EXPECT_NEAR(px[2], 40, 2);
  Tap();
  EXPECT_EQ(Count("I open url: https://ad.example/page"), 1u);  // no query in the log
}

// An entry reply can carry the list itself, so two requests are enough: the entry and the image.
// The width of 64 shows that the served JPEG is on display.
TEST_F(BannerFetchTest, AnInlineListSkipsTheListRequestAndAJpegIsShown) {
  const std::string jpeg = MakeImage(mDir, "ad.jpg", 64, 10, true);
  mServer.Serve("POST", "/tq/ad_entry",
                {200, {}, Str(testsupport::AdReply(1, "", {testsupport::LinkList("https://in.example/", mServer.Url("/i.jpg"))}))});
  mServer.Serve("GET", "/i.jpg", {200, {}, jpeg});
  Boot();
  ASSERT_TRUE(StepUntilReady());
  EXPECT_EQ(mServer.Requests().size(), 2u);
  EXPECT_EQ(mBanner->linkUrl, "https://in.example/");
  ASSERT_NE(Image(), mOwnImage.get());
  EXPECT_EQ(Image()->width, 64);
}

// A case spoils one step of the chain. Its request count shows where the fetch stopped: 1 at the
// entry, 2 at the list, 3 at the image.
TEST_F(BannerFetchTest, FailuresAndRejectionsLeaveTheOwnImageAndStillOpen) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string logPrefix;
    size_t requests;
  };
  // One byte over the limit, 1048577 in all, so the test sits right at the boundary.
  const std::string big(Banner::MAX_IMAGE_BYTES + 1, 'x');
  // Few rows keep the file small, so the byte limit lets it through and the refusal comes from the
  // pixel size.
  const std::string wide = MakeImage(mDir, "wide.png", 4096, 4, false);
  const Case cases[] = {
      {"ad entry HTTP error", [&] { mServer.Serve("POST", "/tq/ad_entry", {500, {}, "oops"}); },
       "I Banner: ad entry failed: HTTP 500", 1},
      {"ad entry hangs up", [&] { mServer.Serve("POST", "/tq/ad_entry", {200, {}, "", 0, true}); },
       "I Banner: ad entry failed: ", 1},
      {"wrong check code",
       [&] { mServer.Serve("POST", "/tq/ad_entry", {200, {}, Str(testsupport::AdEnvelope({0, 0, 0, 0}, -1, 1))}); },
       "I Banner: ad reply rejected", 1},
      {"negative length",
       [&] {
         // The envelope is built as for a good reply, so it is the -5 inside the payload that gets
         // it rejected.
         testsupport::AdBytes p;
         p.I32(1).I32(-5).I32(100);
         mServer.Serve("POST", "/tq/ad_entry", {200, {}, Str(testsupport::AdEnvelope(p.bytes))});
       },
       "I Banner: ad reply rejected", 1},
      {"reply over 64 KiB",
       [&] { mServer.Serve("POST", "/tq/ad_entry", {200, {}, std::string(64 * 1024 + 1, '\0')}); },
       "I Banner: ad entry failed: reply larger than 65536 bytes", 1},
      {"redirect not followed",
       [&] { mServer.Serve("POST", "/tq/ad_entry", {302, {{"Location", mServer.Url("/elsewhere")}}, ""}); },
       "I Banner: ad entry failed: HTTP 302", 1},
      {"list over plain HTTP",
       [&] {
         // The list stays served at its usual path, so the scheme is the one thing that differs.
         // The server records no second request.
         ServeAd();
         const std::string plain = "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/ads/list.xml";
         mServer.Serve("POST", "/tq/ad_entry", {200, {}, Str(testsupport::AdReply(0, plain))});
       },
       "I Banner: link list failed: ", 1},
      {"list over 64 KiB",
       [&] { ServeAd(); mServer.Serve("GET", "/ads/list.xml", {200, {}, std::string(64 * 1024 + 1, ' ')}); },
       "I Banner: link list failed: reply larger than 65536 bytes", 2},
      {"list HTTP error", [&] { ServeAd(); mServer.Serve("GET", "/ads/list.xml", {404, {}, ""}); },
       "I Banner: link list failed: HTTP 404", 2},
      {"list without a usable link",
       [&] { ServeAd(); mServer.Serve("GET", "/ads/list.xml", {200, {}, "<r><link url=\"https://x/\"/></r>"}); },
       "I Banner: the link list holds no usable link", 2},
      {"image over 1 MiB", [&] { ServeAd(); mServer.Serve("GET", "/ads/banner.png", {200, {}, big}); },
       "I Banner: image failed: reply larger than 1048576 bytes", 3},
      {"image over 2048 pixels", [&] { ServeAd(); mServer.Serve("GET", "/ads/banner.png", {200, {}, wide}); },
       "I Banner: image refused: size 4096x4 is outside 1..2048", 3},
      {"image not PNG or JPEG", [&] { ServeAd(); mServer.Serve("GET", "/ads/banner.png", {200, {}, "GIF89a...."}); },
       "I Banner: image refused: not a PNG or JPEG image", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server outlives the cases, and so do its replies. Cases that get past the entry call
    // ServeAd first, which puts back what an earlier case changed.
    mServer.ClearRequests();
    c.setUp();
    Boot();
    ASSERT_TRUE(StepUntilReady());
    EXPECT_TRUE(HasPrefix(c.logPrefix));
    EXPECT_EQ(mServer.Requests().size(), c.requests);
    EXPECT_EQ(Image(), mOwnImage.get());
    EXPECT_EQ(mBanner->GetAnimationState(), Banner::ANIMATION_OPENING);
    // Assigning a new runner builds it before the old one is destroyed, so without this reset two
    // engines would exist at once.
    mRunner.reset();
  }
}

// The counts claim 2147483647 items but the reply holds far fewer. Reading has to end with the
// bytes present and still deliver the one real ad, shown by its image being requested.
TEST_F(BannerFetchTest, HostileCountsAreReadWithinTheReply) {
  ServeAd();
  testsupport::AdBytes p;
  p.I32(0x7FFFFFFF).I32(0).I32(310).I32(0x7FFFFFFF).Ad(0, mServer.Url("/ads/list.xml"), {});
  mServer.Serve("POST", "/tq/ad_entry", {200, {}, Str(testsupport::AdEnvelope(p.bytes))});
  Boot();
  ASSERT_TRUE(StepUntilReady());
  EXPECT_EQ(mServer.CountRequests("GET", "/ads/banner.png"), 1u);
}

// The link's scheme does not keep the ad from being shown; the check comes when the tap tries to
// open it.
TEST_F(BannerFetchTest, ANonWebLinkIsRefusedOnTap) {
  ServeAd("javascript:alert(1)");
  Boot();
  ASSERT_TRUE(StepUntilReady());
  Steps(60);
  Tap();
  EXPECT_EQ(Count("W open url refused (not http/https)"), 1u);
  EXPECT_FALSE(HasPrefix("I open url:"));
}

// Taps on a hidden banner must not open anything, but a tap during the slide counts. As no ad
// arrived, the page opened is the one from PELMORA_AD_LINK.
TEST_F(BannerFetchTest, ATapCountsOnlyWhileTheBannerIsVisible) {
  mServer.Serve("POST", "/tq/ad_entry", {200, {}, "", -1});  // stalls: the banner stays hidden
  Boot(1);
  Steps(3);
  Tap();
  EXPECT_FALSE(HasPrefix("I open url:"));
  ASSERT_TRUE(StepUntilReady());  // after the timeout
  EXPECT_TRUE(HasPrefix("I Banner: ad entry failed: "));
  Tap();  // sliding in
  EXPECT_EQ(Count("I open url: https://home.example/"), 1u);
}

TEST_F(BannerFetchTest, DeactivationInMidFetchCancelsTheTransferAndDropsItsResult) {
  mServer.Serve("POST", "/tq/ad_entry", {200, {}, Str(testsupport::AdReply(0, mServer.Url("/ads/list.xml"))), 0.3});
  Boot();
  Steps(1);
  // Without this wait the fetch might be cancelled before its request left, and the count of 1 at
  // the end would not hold.
  ASSERT_TRUE(mServer.WaitForRequests("/tq/ad_entry", 1, 5));
  mObject.Get()->SetActive(false);
  mRunner->Step();
  EXPECT_TRUE(eng::Log::Contains("I Banner: deactivated, the pending fetch is cancelled"));
  // Twice the 0.3 seconds the server holds the reply back, so a result that was not dropped would
  // show up in the steps that follow.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the stalled reply arrives meanwhile
  Steps(5);
  EXPECT_FALSE(eng::Http::Busy());
  mObject.Get()->SetActive(true);
  Steps(5);
  // Reactivation neither starts a new fetch nor finishes the old one, so the banner stays unready
  // and the count stays at 1.
  EXPECT_FALSE(mBanner->IsReady());
  EXPECT_EQ(mServer.Requests().size(), 1u);
}

TEST_F(BannerFetchTest, AServerCertificateFromAnotherCaIsRefused) {
  ServeAd();
  const testsupport::TlsFiles other = testsupport::MakeTlsFiles(mDir, "other");
  ::setenv("PELMORA_CA_FILE", other.caFile.c_str(), 1);
  Boot();
  ASSERT_TRUE(StepUntilReady());
  EXPECT_TRUE(HasPrefix("I Banner: ad entry failed: "));
  // The handshake fails before any HTTP is spoken, so the server has a failed handshake to report
  // but no request.
  EXPECT_TRUE(mServer.Requests().empty());
  EXPECT_TRUE(mServer.WaitForHandshakeFailures(1, 5));
  EXPECT_EQ(Image(), mOwnImage.get());
}

TEST_F(BannerFetchTest, WithoutAnAdUrlNothingIsSent) {
  ::unsetenv("PELMORA_AD_URL");
  std::filesystem::create_directories(mDir + "/data");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before Boot reads it.
  std::ofstream(mDir + "/data/settings.json") << R"({"PELMORA_AD_EDGE": "bottom"})";
  Boot();
  // One second is plenty, as there is no transfer to wait for.
  ASSERT_TRUE(StepUntilReady(1));
  EXPECT_EQ(Count("I Banner: no ad URL set, nothing is sent"), 1u);
  EXPECT_TRUE(mServer.Requests().empty());
  EXPECT_EQ(mBanner->position, Banner::POSITION_BOTTOM);
  Steps(60);
  EXPECT_FLOAT_EQ(mBanner->GetComponent<eng::UIRect>()->ScreenRect().y, 0);  // flush with the bottom edge
}

// The developer resources put a banner on the main menu; the release resources an empty object there.
TEST_F(BannerFetchTest, OnlyTheDeveloperResourcesPlaceABannerOnTheMainMenu) {
  ::unsetenv("PELMORA_AD_URL");
  for (bool dev : {true, false}) {
    SCOPED_TRACE(dev ? "dev-resources" : "release");
    eng::Log::Clear();
    eng::Options o;
    o.headless = true;
    o.dataDir = mDir + "/data";
    o.startScene = "ZoSceneMainMenu";
    if (dev) o.resourceDirs = {std::string(PELMORA_SOURCE_DIR) + "/dev-resources"};
    mRunner = std::make_unique<eng::HeadlessRunner>(o);
    ASSERT_TRUE(mRunner->Ok()) << mRunner->Error();
    auto boot = eng::Resources::LoadTemplate("GameScenes/Boot");
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(eng::World::Get().Instantiate(*boot), nullptr);
    eng::Object* slot = nullptr;
    // The menu comes up some frames after the boot scene, so the object is looked for after each
    // step, for at most 600 frames.
    for (int i = 0; i < 600 && !slot; ++i) {
      mRunner->Step();
      slot = eng::World::Get().Find("MenuBanner");
    }
    ASSERT_NE(slot, nullptr);
    Banner* banner = slot->GetComponent<Banner>();
    EXPECT_EQ(banner != nullptr, dev);
    // The release pass comes last and leaves its engine to TearDown; the developer pass resets its
    // own below, before the next one is built.
    if (!banner) continue;
    // Boot is not used here, so StepUntilReady needs the pointer set by hand.
    mBanner = banner;
    ASSERT_TRUE(StepUntilReady(5));
    EXPECT_EQ(Count("I Banner: no ad URL set, nothing is sent"), 1u);
    mRunner.reset();
  }
}

}  // namespace
