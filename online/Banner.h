// The ad banner on a screen-overlay image (UIRect + UIImage on the same object): on its first update it
// asks the ad service for a link list, picks one link, fetches its image and slides in at the top or
// bottom edge; a tap while it is visible opens the link page. Settings (never built in) come from
// eng::Settings: PELMORA_AD_URL, PELMORA_AD_CODE, PELMORA_AD_LINK, PELMORA_AD_EDGE ("top" or "bottom").
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/Object.h"
#include "online/BannerCodec.h"

namespace eng {
class Texture;
}

class Banner : public eng::Component {
 public:
  static constexpr int POSITION_TOP = 0;
  static constexpr int POSITION_BOTTOM = 1;
  static constexpr int HIDDEN = 0;
  static constexpr int ANIMATION_OPENING = 1;
  static constexpr int ANIMATION_CLOSING = 2;
  static constexpr int SHOWN = 3;
  static constexpr size_t MAX_IMAGE_BYTES = 1024 * 1024;
  static constexpr int MAX_IMAGE_SIDE = 2048;

  int position = POSITION_TOP;
  int width = 0;   // screen units, from the first update
  int height = 0;
  std::string connectUrl;                     // "" : no request is sent
  std::string tavikCodeIos, tavikCodeAndroid;  // service code; this platform sends the second
  std::string srcUrl;                         // "" : none
  std::string linkUrl;                        // page opened on a tap
  int xmlGetType = 0;
  std::string xmlUrl;                         // "" : none
  std::vector<std::string> xmlData;           // empty: none
  int ANIMATION_FRAME = 60;
  int animationState = HIDDEN;
  int animationCount = 0;
  float animationMoveHeight = 0;
  bool ready = false;
  int TimeoutSeconds = 10;  // of each transfer

  void Open();
  void Close();
  bool IsReady() const { return ready; }
  int GetAnimationState() const { return animationState; }

  // Layout from the screen size: width, height and animationMoveHeight.
  void SizeFor(int screenWidth, int screenHeight);
  // Offset m (1: just beyond the edge, 0: flush) and alpha of the current slide frame.
  struct Slide {
    float m;
    float alpha;
  };
  Slide SlideAt() const;
  // One frame of the slide (the per-frame hook runs it before the tap test).
  void StepSlide();
  // Reference point's y in fractions of the screen (0 bottom, 1 top) for offset m.
  float AnchorY(float m) const;

  // Seeds the banner's own generator (the first update does so from --seed; headless default 0).
  void SeedPick(uint64_t seed) { mRandomState = seed; }
  // Chooses linkUrl and srcUrl from a link list with the banner's generator; srcUrl "" when none fits.
  void ParseXML(const std::string& text);
  // Decoded banner image from downloaded bytes (PNG or JPEG); null with `why` when refused.
  static std::shared_ptr<eng::Texture> DecodeImage(const std::vector<uint8_t>& bytes, std::string& why);

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;
  void OnDeactivate() override;
  void OnRemove() override;

 private:
  enum class Step { Idle, AdEntry, LinkList, Image, Done, Stopped };
  void Connect();
  void Send(const std::string& url, bool post, std::vector<uint8_t> body, size_t cap);
  void OnAdEntry(const eng::HttpResponse& r);
  void OnLinkList(const eng::HttpResponse& r);
  void OnImage(const eng::HttpResponse& r);
  void FetchImageOrFinish();
  void Finish();
  void Place(float m, float alpha);
  bool Tapped() const;
  void ReadSettings();

  Step mStep = Step::Idle;
  uint64_t mTransfer = 0;
  bool mHasResult = false;
  eng::HttpResponse mResult;
  uint64_t mRandomState = 0;
};
