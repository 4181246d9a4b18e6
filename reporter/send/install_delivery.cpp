// Hands the delivery to the core's processing when the program starts. Programs that link this
// library keep this file through the symbol below, which the library's link interface names.
#include "reporter/core/processing/delivery.h"
#include "reporter/send/send_report.h"

extern "C" {
extern const int ReporterDeliveryInstalled;
const int ReporterDeliveryInstalled = [] {
    InstallDelivery({.SendReport = SendReport});
    return 1;
}();
}
