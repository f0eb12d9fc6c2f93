#include "input/PublisherPackage.h"

#include "engine/Log.h"

void PublisherPackage::OpenPrivacyPolicy(const std::vector<std::string>& args) { eng::Log::Info(PRIVACY_LINE); }

void PublisherPackage::OpenCustomerService(const std::vector<std::string>& args) {
  eng::Log::Info(CUSTOMER_SERVICE_LINE);
}
