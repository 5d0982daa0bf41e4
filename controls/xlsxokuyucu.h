#pragma once
// The workbook reader lives in xlsx/, shared with the server's imports.
#include "xlsx/xlsxokuyucu.h"
