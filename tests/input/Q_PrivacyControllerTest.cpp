/*
 * Clicks two buttons wired to a Q_PrivacyController and reads the log to see which publisher page
 * each one opens. The controller subscribes during a world frame, so the fields must be set before
 * that frame and the clicks must come after it.
 */
#include "input/Q_PrivacyController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

TEST(Q_PrivacyControllerTest, ButtonsOpenThePublisherPages) {
  eng::World& w = eng::World::Get();
  w.Reset();
  auto* privacy = w.CreateObject("Privacy")->AddComponent<eng::UIButton>();
  auto* contact = w.CreateObject("Contact")->AddComponent<eng::UIButton>();
  auto* ctrl = w.CreateObject("ctrl")->AddComponent<Q_PrivacyController>();
  ctrl->Q_Privacy = privacy;
  ctrl->Q_Cont = contact;
  w.Frame();  // first update subscribes
  eng::Log::Clear();
  privacy->Click();
  EXPECT_EQ(eng::Log::Lines(), (std::vector<std::string>{"I publisher: privacy policy page"}));
  eng::Log::Clear();
  contact->Click();
  EXPECT_EQ(eng::Log::Lines(), (std::vector<std::string>{"I publisher: customer service"}));
  w.Reset();
}

// Both button fields stay unset, so the frame that would subscribe has to skip them; getting
// through it is the whole check.
TEST(Q_PrivacyControllerTest, MissingButtonsAreSkipped) {
  eng::World& w = eng::World::Get();
  w.Reset();
  w.CreateObject("ctrl")->AddComponent<Q_PrivacyController>();
  w.Frame();
  w.Reset();
}

}  // namespace
