// Our stand-in for the publisher's interstitial advertisement: showing one writes an information line
// and returns at once; nothing waits for it.
#pragma once

class PublisherInterstitial {
 public:
  static constexpr const char* SHOW_LINE = "publisher: interstitial advertisement";

  static void Show();
};
