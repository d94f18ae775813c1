// The archive extractor: TUnZip, a non-visual component that unpacks the
// selected entries of a PKZIP 1.x archive (stored, shrunk, reduced, imploded)
// into a folder and checks each against its CRC-32. Problems are reported
// as Czech messages through OnError, or in a warning box when no handler is
// assigned.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/component.h"

namespace tqzip {

using platform::TComponent;
using platform::TObject;

// How far the current entry's compressed data has been consumed, in percent.
using TZipProgress = std::function<void(TObject* Sender, int16_t AProgress)>;
// One message of the extraction.
using TZipError = std::function<void(TObject* Sender, const std::string& ErrorMsg)>;

class TUnZip : public TComponent {
public:
    explicit TUnZip(TComponent* AOwner);
    ~TUnZip() override;

    // Extracts the entries that Files selects from ArcName into ExtrPath.
    // True unless an exception ended the run.
    bool Extract();
    // Runs one extraction from a command: tokens separated by the character
    // with code 1 (archive, then destination folder, drive or file specifications).
    void Unzip(const std::string& Command);

    const std::string& ArcName() const { return FArcName; }
    void SetArcName(const std::string& Value);
    const std::string& ExtrPath() const { return FExtrPath; }
    // Stores the value and appends "\" to a non-empty path that lacks it.
    void SetExtrPath(const std::string& Value);
    const std::string& Files() const { return FFiles; }
    void SetFiles(const std::string& Value);
    // Streamed with the component; every selected entry replaces an existing file.
    bool Overwrite = false;
    TZipProgress OnProgress;
    TZipError OnError;

    const std::vector<platform::PropertyInfo>& Properties() const override;

private:
    std::string FArcName;
    std::string FExtrPath;
    std::string FFiles;
};

// The one road of every message of a run: OnError when a handler is
// assigned, otherwise a modal warning box with an OK button.
void ReportError(TUnZip& Component, const std::string& Msg);

// Name is selected by Spec: base names and extensions match with wildcards,
// the folder parts are equal character for character.
bool MatchFileName(const std::string& Spec, const std::string& Name);
// Both texts may hold "?" (any one character) and "*" (any run).
bool MatchWildcards(const std::string& A, const std::string& B);

// Makes TUnZip known to form descriptions under its class name.
void RegisterUnZipClass();

}  // namespace tqzip
