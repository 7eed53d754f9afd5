#pragma once

#include <QString>

// The installed version as four dot-separated numbers, taken from the build.
QString programVersion();
