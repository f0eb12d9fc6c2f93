// One tuning value of the master data.
#pragma once

struct DesignParamMasterEntity {
  int id = 0;
  int param = 0;
};
