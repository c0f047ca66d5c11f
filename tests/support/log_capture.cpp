#include "tests/support/log_capture.h"
