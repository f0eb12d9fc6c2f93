/*
 * Writes one fixed log line per call. The argument lists are ignored, and no page, panel or canvas
 * is opened or changed here.
 */
#include "input/PublisherPackage.h"

#include "engine/Log.h"

void PublisherPackage::OpenPrivacyPolicy(const std::vector<std::string>& args) { eng::Log::Info(PRIVACY_LINE); }

void PublisherPackage::OpenCustomerService(const std::vector<std::string>& args) {
  eng::Log::Info(CUSTOMER_SERVICE_LINE);
}

void PublisherPackage::HideLoadingPanel() { eng::Log::Info(HIDE_LOADING_LINE); }

void PublisherPackage::SetLogCanvasActive(bool active) {
  eng::Log::Info(active ? "publisher: log canvas on" : LOG_CANVAS_OFF_LINE);
}
