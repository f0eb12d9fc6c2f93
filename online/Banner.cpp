/*
 * Fetches a banner picture in up to three HTTPS transfers (ad entry, link list, image) and slides
 * it in at a screen edge. Send's callback just stores the response; OnFrame picks it up and uses
 * mStep to choose the handler, which starts the next transfer or calls Finish. Finish runs after
 * failures too, so ready means that fetching is over, not that a picture was loaded. The slide is
 * counted in frames and placed through the UIRect's anchor.
 */
#include "online/Banner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Settings.h"
#include "engine/Ui.h"
#include "library/Utility/Register.h"
#include "online/ConnectConstants.h"

namespace {
constexpr const char* LOG = "Banner: ";

// Width and height of a PNG or JPEG from its header; false when it is neither or the header is cut short.
bool ImageSize(const std::vector<uint8_t>& b, int& w, int& h) {
  static const uint8_t PNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Reads a big-endian number without a bounds check, so callers test the size first. Bytes 0x01,
  // 0x40 give 320.
  auto be = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
  };
  // 24 bytes cover the signature and the first chunk up to its width at 16 and height at 20.
  if (b.size() >= 24 && std::equal(PNG, PNG + 8, b.begin())) {
    // Capped so that a huge unsigned value cannot turn negative as an int.
    w = static_cast<int>(std::min<uint32_t>(be(16, 4), 1u << 30));
    h = static_cast<int>(std::min<uint32_t>(be(20, 4), 1u << 30));
    return true;
  }
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  size_t at = 2;
  // Walks the JPEG segments, each a 0xFF byte, a marker and a two-byte length, until one holds the
  // frame size.
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const uint8_t marker = b[at + 1];
    // 0xFF may be repeated as padding before a marker, so step one byte and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const size_t len = be(at + 2, 2);
    // C4, C8 and CC lie in the frame-header range but are not frame headers, so reading a size
    // from them would give nonsense.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (at + 9 > b.size()) return false;
      // Marker, length and a precision byte take 5 bytes; height comes before width.
      h = static_cast<int>(be(at + 5, 2));
      w = static_cast<int>(be(at + 7, 2));
      return true;
    }
    if (len < 2) return false;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 leads
    // to 20.
    at += 2 + len;
  }
  return false;
}

uint64_t NextRandom(uint64_t& s) {  // splitmix64: the banner's own stream leaves the game's draws alone
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Banner::Open() {
  // Calls during a slide or before ready are ignored, so a running slide is not restarted.
  if (!ready || animationState != HIDDEN) return;
  animationCount = 0;
  animationState = ANIMATION_OPENING;
}

void Banner::Close() {
  if (!ready || animationState != SHOWN) return;
  animationCount = 0;
  animationState = ANIMATION_CLOSING;
}

void Banner::SizeFor(int screenWidth, int screenHeight) {
  const int side = std::min(screenWidth, screenHeight);
  width = side;
  // Multiplies before dividing, since 50 / 320 alone is 0 in integers. A 1080 by 1920 screen gives
  // a side of 1080, a height of 168 and a move of 168 / 1920 = 0.0875.
  height = side * 50 / 320;
  animationMoveHeight = screenHeight > 0 ? static_cast<float>(height) / static_cast<float>(screenHeight) : 0.0f;
}

// The first value is how far the banner is pushed out (1 hidden, 0 in place), the second its
// opacity. Halfway through opening t is 0.5, giving 0.75 and 0.25; halfway through closing l is
// 0.5, giving 0.25 and 0.25.
Banner::Slide Banner::SlideAt() const {
  // At least 1, so a frame count of zero cannot divide by zero.
  const float frames = static_cast<float>(std::max(ANIMATION_FRAME, 1));
  if (animationState == ANIMATION_OPENING) {
    const float t = static_cast<float>(animationCount) / frames;
    return {1.0f - t * t, t / 2.0f};
  }
  if (animationState == ANIMATION_CLOSING) {
    const float l = static_cast<float>(ANIMATION_FRAME - animationCount) / frames;
    return {(1.0f - l) * (1.0f - l), l / 2.0f};
  }
  if (animationState == SHOWN) return {0.0f, 0.5f};
  return {1.0f, 0.0f};
}

float Banner::AnchorY(float m) const {
  // With a move of 0.0875, a hidden banner is anchored at -0.0875 at the bottom or 1.0875 at the
  // top. The pivot set in OnFirstUpdate must match the edge for 0 to lie flush with it.
  return position == POSITION_BOTTOM ? -m * animationMoveHeight : 1.0f + m * animationMoveHeight;
}

void Banner::ParseXML(const std::string& text) {
  const auto links = BannerCodec::ParseLinks(text);
  if (!links || links->empty()) {
    eng::Log::Info(std::string(LOG) + (links ? "the link list holds no usable link" : "the link list does not parse"));
    // Without a usable link no image is fetched, not even one configured beforehand.
    srcUrl.clear();
    return;
  }
  // The list is not empty here, which the modulo needs. Address and picture come from the same
  // entry, so a tap opens what is shown.
  const size_t pick = static_cast<size_t>(NextRandom(mRandomState) % links->size());
  linkUrl = (*links)[pick].url;
  srcUrl = (*links)[pick].src;
}

std::shared_ptr<eng::Texture> Banner::DecodeImage(const std::vector<uint8_t>& bytes, std::string& why) {
  int w = 0, h = 0;
  if (bytes.size() > MAX_IMAGE_BYTES) {
    why = "larger than " + std::to_string(MAX_IMAGE_BYTES) + " bytes";
    return nullptr;
  }
  // The size is read from the header before decoding, so an oversized picture is refused before
  // memory is spent on its pixels.
  if (!ImageSize(bytes, w, h)) {
    why = "not a PNG or JPEG image";
    return nullptr;
  }
  if (w < 1 || h < 1 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) {
    why = "size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." + std::to_string(MAX_IMAGE_SIDE);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close the stream, on failure as well.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    why = "cannot be decoded";
    return nullptr;
  }
  if (s->w != w || s->h != h) {
    // The surface is not handed on along this path, so it is freed here.
    SDL_FreeSurface(s);
    why = "decoded size differs from its header";
    return nullptr;
  }
  return eng::Texture::FromSurface(s, "banner image");
}

void Banner::ReadSettings() {
  // Non-empty settings replace the component's own values; an unknown edge name leaves the
  // position as it was.
  if (std::string v = eng::Settings::Get("PELMORA_AD_URL"); !v.empty()) connectUrl = v;
  if (std::string v = eng::Settings::Get("PELMORA_AD_CODE"); !v.empty()) tavikCodeIos = tavikCodeAndroid = v;
  if (std::string v = eng::Settings::Get("PELMORA_AD_LINK"); !v.empty()) linkUrl = v;
  if (std::string v = eng::Settings::Get("PELMORA_AD_EDGE"); !v.empty()) {
    if (v == "top") position = POSITION_TOP;
    else if (v == "bottom") position = POSITION_BOTTOM;
    else eng::Log::Warning(std::string(LOG) + "PELMORA_AD_EDGE must be \"top\" or \"bottom\", not \"" + v + "\"");
  }
}

void Banner::OnFirstUpdate() {
  // Settings come first because the edge decides the pivot below.
  ReadSettings();
  SizeFor(eng::SCREEN_WIDTH, eng::SCREEN_HEIGHT);
  if (auto* rect = GetComponent<eng::UIRect>()) {
    rect->Pivot = {0.5f, position == POSITION_BOTTOM ? 0.0f : 1.0f};
    rect->Position = {0, 0};
    rect->Size = {static_cast<float>(width), static_cast<float>(height)};
  } else {
    eng::Log::Error(std::string(LOG) + "no UIRect on '" + Obj().Name() + "'");
  }
  animationState = HIDDEN;
  animationCount = 0;
  Place(1.0f, 0.0f);
  ready = false;
  const eng::Options& o = eng::CurrentOptions();
  // A given seed makes the pick repeatable, and a headless run without one uses 0; otherwise the
  // clock varies it.
  SeedPick(o.seedGiven ? o.seed
           : o.headless ? 0
                        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // Must come last: with no URL, Connect finishes at once and opens the banner, which the resets
  // above would undo.
  Connect();
}

void Banner::Place(float m, float alpha) {
  if (!GetObject()) return;
  if (auto* img = GetComponent<eng::UIImage>()) img->Tint = {0.5f, 0.5f, 0.5f, alpha};
  if (auto* rect = GetComponent<eng::UIRect>()) rect->Anchor = {0.5f, AnchorY(m)};
}

void Banner::Send(const std::string& url, bool post, std::vector<uint8_t> body, size_t cap) {
  eng::HttpRequest req;
  req.url = url;
  req.httpsOnly = true;  // no plain-HTTP road, for any of the three transfers
  // A redirect therefore arrives as a 3xx status, which Failure reports as an error.
  req.followRedirects = false;
  req.timeoutSeconds = TimeoutSeconds;
  req.maxBytes = cap;
  if (post) {
    req.method = "POST";
    req.headers = {{"Content-Type", "application/octet-stream"}};
    req.body = std::move(body);
  }
  // Drops an unread earlier result, which would otherwise be handled as the answer to this
  // request.
  mHasResult = false;
  mTransfer = eng::Http::Send(std::move(req), [this](const eng::HttpResponse& r) {
    mTransfer = 0;
    mResult = r;
    mHasResult = true;
  }, this);
}

void Banner::Connect() {
  if (connectUrl.empty()) {
    eng::Log::Info(std::string(LOG) + "no ad URL set, nothing is sent");
    xmlUrl.clear();
    xmlData.clear();
    srcUrl.clear();
    // Nothing will arrive to finish the sequence later, so it is finished here.
    Finish();
    return;
  }
  std::vector<uint8_t> request = BannerCodec::WriteRequest(tavikCodeAndroid);
  if (request.empty()) {
    eng::Log::Info(std::string(LOG) + "the service code is too long, nothing is sent");
    srcUrl.clear();
    Finish();
    return;
  }
  mStep = Step::AdEntry;
  Send(connectUrl, true, std::move(request), BannerCodec::MAX_REPLY_BYTES);
}

namespace {
// The error text of a failed transfer or an HTTP error status; "" on success.
std::string Failure(const eng::HttpResponse& r) {
  if (!r.ok) return r.error;
  if (r.status < 200 || r.status > 299) return "HTTP " + std::to_string(r.status);
  return "";
}
}  // namespace

void Banner::OnAdEntry(const eng::HttpResponse& r) {
  // Starts from the present values, so whatever the reply leaves untouched keeps its earlier value
  // if the reply is accepted.
  BannerCodec::AdFields ad{xmlGetType, std::nullopt, std::nullopt};
  if (!xmlUrl.empty()) ad.xmlUrl = xmlUrl;
  if (!xmlData.empty()) ad.xmlData = xmlData;
  bool accepted = false;
  if (const std::string why = Failure(r); !why.empty()) {
    eng::Log::Info(std::string(LOG) + "ad entry failed: " + why);
  } else if (!BannerCodec::ReadResponse(r.body, ad)) {
    eng::Log::Info(std::string(LOG) + "ad reply rejected");
  } else {
    accepted = true;
  }
  xmlGetType = ad.xmlGetType;
  // Unless the reply was accepted, URL and data are both emptied, and the next test goes straight
  // on to the image.
  xmlUrl = accepted && ad.xmlUrl ? *ad.xmlUrl : "";
  xmlData = accepted && ad.xmlData ? *ad.xmlData : std::vector<std::string>{};
  if (xmlUrl.empty() && xmlData.empty()) {
    FetchImageOrFinish();
    return;
  }
  if (xmlGetType == ConnectConstants::WEB_TYPE_URL) {
    if (xmlUrl.empty()) {
      FetchImageOrFinish();
      return;
    }
    // The step is set with each transfer because OnFrame routes the result by it.
    mStep = Step::LinkList;
    Send(xmlUrl, false, {}, BannerCodec::MAX_REPLY_BYTES);
    return;
  }
  // For other types the first data entry is itself the link list, so no second transfer is needed.
  if (!xmlData.empty()) ParseXML(xmlData.front());
  FetchImageOrFinish();
}

void Banner::OnLinkList(const eng::HttpResponse& r) {
  if (const std::string why = Failure(r); !why.empty()) {
    // A failed transfer leaves srcUrl alone, so an address set earlier is still fetched; a list
    // that does not parse clears it.
    eng::Log::Info(std::string(LOG) + "link list failed: " + why);
  } else {
    ParseXML(std::string(r.body.begin(), r.body.end()));
  }
  FetchImageOrFinish();
}

void Banner::FetchImageOrFinish() {
  if (srcUrl.empty()) {
    Finish();
    return;
  }
  mStep = Step::Image;
  Send(srcUrl, false, {}, MAX_IMAGE_BYTES);
}

void Banner::OnImage(const eng::HttpResponse& r) {
  if (const std::string why = Failure(r); !why.empty()) {
    eng::Log::Info(std::string(LOG) + "image failed: " + why);
  } else {
    std::string why2;
    if (auto tex = DecodeImage(r.body, why2)) {
      if (auto* img = GetComponent<eng::UIImage>()) img->Image = std::move(tex);
    } else {
      eng::Log::Info(std::string(LOG) + "image refused: " + why2);
    }
  }
  Finish();
}

void Banner::Finish() {
  mStep = Step::Done;
  // Set before Open, which does nothing until ready is true.
  ready = true;
  Open();
}

bool Banner::Tapped() const {
  // A banner that is closing or hidden takes no taps.
  if (animationState != ANIMATION_OPENING && animationState != SHOWN) return false;
  auto* rect = GetComponent<eng::UIRect>();
  if (!rect) return false;
  // The mouse is also touch 0: one touch must open the page once, so the mouse counts only without it.
  if (eng::Input::TouchCount() > 0) {
    const eng::Touch& t = eng::Input::GetTouch(0);
    if (t.phase == eng::TouchPhase::Began) return rect->Contains(t.position);
  }
  return eng::Input::GetMouseButtonDown(0) && rect->Contains(eng::Input::MousePosition());
}

void Banner::OnFrame() {
  if (mHasResult) {
    mHasResult = false;
    // Moved into a local because a handler may start a transfer whose callback overwrites mResult
    // while this response is still being read.
    const eng::HttpResponse r = std::move(mResult);
    switch (mStep) {
      case Step::AdEntry: OnAdEntry(r); break;
      case Step::LinkList: OnLinkList(r); break;
      case Step::Image: OnImage(r); break;
      default: break;
    }
  }
  // Runs after the handlers, so a banner opened in this frame takes its first step at once.
  StepSlide();
  if (Tapped() && !linkUrl.empty()) eng::Platform::OpenUrl(linkUrl);
}

void Banner::StepSlide() {
  if (animationState == ANIMATION_OPENING || animationState == ANIMATION_CLOSING) {
    ++animationCount;
    if (animationCount >= ANIMATION_FRAME) {
      // With 30 frames the 30th step ends the slide. The state changes before placing, so the last
      // placement uses the exact resting values.
      animationState = animationState == ANIMATION_OPENING ? SHOWN : HIDDEN;
      animationCount = ANIMATION_FRAME;
    }
    const Slide s = animationState == SHOWN ? Slide{0.0f, 0.5f}
                    : animationState == HIDDEN ? Slide{1.0f, 0.0f}
                                               : SlideAt();
    Place(s.m, s.alpha);
  }
}

void Banner::OnDeactivate() {
  if (mStep == Step::AdEntry || mStep == Step::LinkList || mStep == Step::Image) {
    eng::Http::Cancel(mTransfer);
    mTransfer = 0;
    // A result that has arrived but was not yet handled is dropped too. Finish has not run, so
    // ready stays false and Open has no effect.
    mHasResult = false;
    mStep = Step::Stopped;
    eng::Log::Info(std::string(LOG) + "deactivated, the pending fetch is cancelled");
  }
}

void Banner::OnRemove() {
  eng::Http::Cancel(mTransfer);  // no worker time for a result nobody will read
  mTransfer = 0;
}

// OnFirstUpdate overwrites the size, the slide state and ready, so values set for those fields
// before it runs do not last.
ZO_REGISTER(Banner) {
  Field("position", &Banner::position);
  Field("width", &Banner::width);
  Field("height", &Banner::height);
  Field("connectUrl", &Banner::connectUrl);
  Field("tavikCodeIos", &Banner::tavikCodeIos);
  Field("tavikCodeAndroid", &Banner::tavikCodeAndroid);
  Field("srcUrl", &Banner::srcUrl);
  Field("linkUrl", &Banner::linkUrl);
  Field("xmlGetType", &Banner::xmlGetType);
  Field("xmlUrl", &Banner::xmlUrl);
  Field("xmlData", &Banner::xmlData);
  Field("ANIMATION_FRAME", &Banner::ANIMATION_FRAME);
  Field("animationState", &Banner::animationState);
  Field("animationCount", &Banner::animationCount);
  Field("animationMoveHeight", &Banner::animationMoveHeight);
  Field("ready", &Banner::ready);
  Field("TimeoutSeconds", &Banner::TimeoutSeconds);
}
