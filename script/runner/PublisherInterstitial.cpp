/*
 * Logs SHOW_LINE when StateScriptBegin has counted INTERSTITIAL_EVERY successful reads.
 */
#include "script/runner/PublisherInterstitial.h"

#include "engine/Log.h"

void PublisherInterstitial::Show() { eng::Log::Info(SHOW_LINE); }
