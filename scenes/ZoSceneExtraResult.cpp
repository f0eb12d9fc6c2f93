// A scene class without behaviour; no scene changes to it.
#include "core/ZoScene.h"
#include "library/Utility/Register.h"

class ZoSceneExtraResult : public ZoScene {};

ZO_REGISTER(ZoSceneExtraResult) { Base<ZoScene>("ZoScene"); }
