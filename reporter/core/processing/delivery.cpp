#include "reporter/core/processing/delivery.h"

namespace {

TDelivery installed;
bool isInstalled = false;

} // namespace

void InstallDelivery(const TDelivery& delivery) {
    installed = delivery;
    isInstalled = true;
}

const TDelivery* InstalledDelivery() {
    return isInstalled ? &installed : nullptr;
}
