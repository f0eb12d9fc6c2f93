/*
 * Shows a trial's result in two steps. The first update picks the picture's frame from the static
 * Comment and places the score and rank labels; the later OnLand reveals the rank and plays its
 * sounds. The result values are static, so they can be set before the object exists, and they must
 * be set before its first update.
 */
#include "scenes/ZoIntermitResult.h"

#include <algorithm>
#include <string>

#include "core/ZoAudioManager.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteAnimation.h"
#include "scenes/ZoIntermitResultImage.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr int FRAME_MAX = 6;
// textcheck: 21081-21087
constexpr int RANK_TEXT_ID = 21081;  // + comment index
constexpr int GOOD_FROM = 3;         // comment index whose rank lands with the success sting
}  // namespace

int ZoIntermitResult::FrameOf(int comment) { return std::min(std::max(comment, 0), FRAME_MAX); }

// The clamp keeps the id within the seven rank texts: comment 4 gives 21085, 9 gives 21087 and -1
// gives 21081.
int ZoIntermitResult::RankTextId(int comment) { return RANK_TEXT_ID + FrameOf(comment); }

void ZoIntermitResult::OnFirstUpdate() {
  if (ZoSpriteAnimation* anim = GetComponent<ZoSpriteAnimation>()) {
    anim->SetFrame(FrameOf(Comment));
    anim->UpdateFrame();
  }
  // Placed by a script: the runner is the direct parent.
  eng::Object* parent = Obj().Parent();
  ZoGameEngine* engine = parent ? parent->GetComponent<ZoGameEngine>() : nullptr;
  ZoCommandManager* manager = engine ? engine->CommandManager() : nullptr;
  // Without a manager no label is placed and mRank stays empty, so a later OnLand does nothing;
  // the picture's frame has already been set.
  if (!manager) {
    eng::Log::Warning("ZoIntermitResult: no running script on '" + Obj().Name() + "'");
    return;
  }
  // Beside the picture, not in it: the animation scales its object to the frame's pixel size.
  const eng::Vec3 at = Obj().LocalPosition();
  // The score is passed as ready text such as "7/10" with text id 0, while the rank below passes a
  // text id and an empty string. The labels sit 120 above and 115 below the picture's position.
  ZoIntermitResultImage::PlaceLabel(*manager, parent, "trialScore", 0,
                                    std::to_string(Score) + "/" + std::to_string(StageCount), 44, at + eng::Vec3(0, 120, 0));
  mRank = eng::ObjectHandle(ZoIntermitResultImage::PlaceLabel(*manager, parent, "trialRank", RankTextId(Comment), "",
                                                              40, at + eng::Vec3(0, -115, 0)));
}

void ZoIntermitResult::OnLand() {
  eng::Object* rank = mRank.Get();
  // An active rank means it has already landed, so repeated calls do not play the sounds again.
  if (!rank || rank->ActiveSelf()) return;
  rank->SetActive(true);
  // The sounds depend on the clamped comment: 2 asks for neither flag, 3 to 5 for the first only,
  // and 6 or more for both. Without an audio manager the rank still shows.
  if (ZoAudioManager* audio = ZoAudioManager::Instance())
    for (const std::string& clip : ZoIntermitResultImage::LandingSounds(FrameOf(Comment) >= GOOD_FROM,
                                                                        FrameOf(Comment) == FRAME_MAX))
      audio->PlayOneShot(clip);
}

ZO_REGISTER(ZoIntermitResult) { Method("OnLand", &ZoIntermitResult::OnLand); }
