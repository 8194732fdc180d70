#pragma once

// The printers of Qt values are in qt_print.h, which every test program gets.
#include "support/qt_print.h"
