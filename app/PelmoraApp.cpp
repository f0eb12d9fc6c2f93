#include "app/PelmoraApp.h"

const eng::AppInfo& PelmoraApp() {
  // Generated resources (baked fonts, rasterised art) before the sources; both folders come from the build.
  static const eng::AppInfo app{
      "pelmora",
      "pelmora",
      {PELMORA_GENERATED_RESOURCES, PELMORA_SOURCE_RESOURCES},
      {
          {"play-script", true, "play one stage script in a bare stage runner"},
          {"stage-count-cap", true, "play runs with at most N stages"},
      },
      "PELMORA_CA_FILE",
  };
  return app;
}
