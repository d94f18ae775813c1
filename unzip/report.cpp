/*
 * Passes a message to the component's OnError handler, or to a warning dialog when none is set.
 */
#include "dialog.h"
#include "extraction.h"

void ReportError(TUnzipJob& job, const std::string& Msg) {
    if (job.Component->OnError) {
        job.Component->OnError(job.Component, Msg);
        return;
    }
    platform::MessageDlg(Msg, platform::DialogKind::Warning, platform::DialogButton::Ok, 0);
}
