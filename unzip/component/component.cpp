/*
 * Runs an extraction for the component and publishes its properties for streaming. Extract joins
 * the three text properties into one command and passes it to Unzip, which parses it, sets up a
 * job, obtains the buffers, attaches the archive and starts the walk. Messages come back through
 * ReportError, and progress goes straight to the event. The properties reach the same setters that
 * code calls, so a streamed path is completed in the same way.
 */
#include "platform/dialog.h"
#include "unzip/component/buffers.h"
#include "unzip/component/request.h"
#include "unzip/component/tqZip.h"

namespace tqzip {

using platform::PropertyInfo;
using platform::PropertyValue;
using platform::ValueAs;

TUnZip::TUnZip(TComponent* AOwner) : TComponent(AOwner) {}

TUnZip::~TUnZip() = default;

void TUnZip::SetArcName(const std::string& Value) { FArcName = Value; }

void TUnZip::SetExtrPath(const std::string& Value) {
    FExtrPath = Value;
    // The test for an empty path must come first, since back() needs at least one character; an
    // empty path stays empty and does not become "\".
    if (!FExtrPath.empty() && FExtrPath.back() != '\\') FExtrPath += '\\';
}

void TUnZip::SetFiles(const std::string& Value) { FFiles = Value; }

bool TUnZip::Extract() {
    bool result = true;
    // For example, "A.ZIP", "OUT\" and "*.TXT" become three tokens in that order. Files may itself
    // hold several specifications, separated by the same character.
    const std::string command = FArcName + '\x01' + FExtrPath + '\x01' + FFiles;
    try {
        Unzip(command);
    } catch (...) {
        // Only an exception gives false: a run that Unzip gives up after a message, such as one
        // with no memory for the buffers, still counts as true.
        result = false;
    }
    return result;
}

void TUnZip::Unzip(const std::string& Command) {
    // The job owns the buffers, files and tables of the run: leaving this
    // scope releases them, also when an exception passes through.
    const TReporter report = [this](const TMessage& message) { ReportError(*this, CzechText(message)); };
    TUnzipRequest request;
    if (!ParseCommand(request, Command, report)) return;
    // The selector keeps a reference to the request, and the job keeps pointers to the selector
    // and the naming. All three are declared before the job, so they outlive it.
    TFileSpecSelector selector(request);
    const TStoredNaming naming;
    TUnzipJob job;
    job.ArchiveName = request.ArchiveName;
    job.DestDir = request.DestDir;
    job.Selector = &selector;
    job.Naming = &naming;
    job.Report = report;
    // Whether there is a handler is decided once, here: one assigned later in the run gets no
    // calls from this job.
    if (OnProgress) job.Progress = [this](int16_t percent) { OnProgress(this, percent); };
    if (!AllocBuffers(job)) return;
    job.ArchiveFile.emplace(job.ArchiveName);
    // Points into the job's own ArchiveFile, which must therefore stay in place until the walk is
    // over.
    job.Input.Data = &*job.ArchiveFile;
    WalkArchive(job);
    FreeBuffers(job);
}

// OnError is looked up anew for each message, so a handler assigned during a run receives the
// messages that follow.
void ReportError(TUnZip& Component, const std::string& Msg) {
    if (Component.OnError) {
        Component.OnError(&Component, Msg);
        return;
    }
    platform::MessageDlg(Msg, platform::DialogKind::Warning, platform::DialogButton::Ok, 0);
}

namespace {

// The cast is unchecked: the component passed in must really be a TUnZip, as it is when it comes
// with this class's own property list.
TUnZip& AsUnZip(TComponent& c) { return static_cast<TUnZip&>(c); }
const TUnZip& AsUnZip(const TComponent& c) { return static_cast<const TUnZip&>(c); }

// Events are streamed as the names of their handlers; a bound handler has
// no name to give back, so the getters report whether one is assigned.
platform::Identifier AssignedName(bool assigned) { return {assigned ? "(assigned)" : ""}; }

}  // namespace

const std::vector<PropertyInfo>& TUnZip::Properties() const {
    // Built on the first call and shared by all instances. The accessors capture nothing and work
    // on the component they are given.
    static const std::vector<PropertyInfo> properties = {
        {"ArcName", [](TComponent& c, const PropertyValue& v) { AsUnZip(c).SetArcName(ValueAs<std::string>(v, "ArcName")); },
         [](const TComponent& c) -> PropertyValue { return AsUnZip(c).ArcName(); }},
        {"ExtrPath", [](TComponent& c, const PropertyValue& v) { AsUnZip(c).SetExtrPath(ValueAs<std::string>(v, "ExtrPath")); },
         [](const TComponent& c) -> PropertyValue { return AsUnZip(c).ExtrPath(); }},
        {"Files", [](TComponent& c, const PropertyValue& v) { AsUnZip(c).SetFiles(ValueAs<std::string>(v, "Files")); },
         [](const TComponent& c) -> PropertyValue { return AsUnZip(c).Files(); }},
        {"Overwrite", [](TComponent& c, const PropertyValue& v) { AsUnZip(c).Overwrite = ValueAs<bool>(v, "Overwrite"); },
         [](const TComponent& c) -> PropertyValue { return AsUnZip(c).Overwrite; }},
        {"OnProgress",
         [](TComponent& c, const PropertyValue& v) { AsUnZip(c).OnProgress = platform::BindEvent<TZipProgress>(c, v, "OnProgress"); },
         [](const TComponent& c) -> PropertyValue { return AssignedName(static_cast<bool>(AsUnZip(c).OnProgress)); }},
        {"OnError",
         [](TComponent& c, const PropertyValue& v) { AsUnZip(c).OnError = platform::BindEvent<TZipError>(c, v, "OnError"); },
         [](const TComponent& c) -> PropertyValue { return AssignedName(static_cast<bool>(AsUnZip(c).OnError)); }},
    };
    return properties;
}

void RegisterUnZipClass() {
    platform::RegisterClass("TUnZip", [](TComponent* owner) { return std::make_unique<TUnZip>(owner); });
}

}  // namespace tqzip
