// Our stand-in for the publisher's player-protection package: its privacy-policy page and its
// customer-service contact. Each call writes one information line.
#pragma once
#include <string>
#include <vector>

class PublisherPackage {
 public:
  static constexpr const char* PRIVACY_LINE = "publisher: privacy policy page";
  static constexpr const char* CUSTOMER_SERVICE_LINE = "publisher: customer service";
  static constexpr const char* HIDE_LOADING_LINE = "publisher: loading panel hidden";
  static constexpr const char* LOG_CANVAS_OFF_LINE = "publisher: log canvas off";

  static void OpenPrivacyPolicy(const std::vector<std::string>& args);
  static void OpenCustomerService(const std::vector<std::string>& args);
  static void HideLoadingPanel();
  static void SetLogCanvasActive(bool active);
};
