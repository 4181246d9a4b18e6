// The delivery of one report: the temporary files that go with it, the archive, the mail and
// web routes the options name with the listeners' veto and retries, the final word to the user,
// and the clean-up, whatever failed on the way.
#pragma once
#include "reporter/core/processing/delivery.h"

void SendReport(const TSendRequest& request);
