#pragma once
// The runtime's utility unit: exceptions, strings, formatting, conversions, dates and files.
#include "host/rtl/Currency.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateParse.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Format.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/RtlMath.h"
#include "host/rtl/Strings.h"
#include "host/rtl/System.h"
#include "host/rtl/Types.h"
