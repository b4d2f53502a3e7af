// The patcher's string table and captions: every text it shows, word for word.
#pragma once

namespace corvane::patch {

inline constexpr const char* kMsgNoInstallInfo = "Unable to find Install Info!";            // 1
inline constexpr const char* kMsgWillUpdate = "Your Corvane client will now be updated..."; // 2
inline constexpr const char* kMsgPatchNotFound = "Patch file not found!";                   // 3
inline constexpr const char* kMsgCorrupted = "Incomplete or corrupted file.";               // 4
// This and kMsgReportFiles frame the archive title in PatchReport: title "T" gives "Software
// Updated:\n     T\n\nFiles Updated:", and each name then follows on its own indented line.
inline constexpr const char* kMsgReportHead = "Software Updated:\n     ";                   // 5
inline constexpr const char* kMsgReportFiles = "\n\nFiles Updated:";                        // 6
inline constexpr const char* kMsgCannotWrite = "Can't write file: ";                        // 7
inline constexpr const char* kMsgCannotStartClient = "Can't execute Corvane98.exe!";        // 8

inline constexpr const char* kCaptionInstallError = "Tessarine Patch ERROR";
inline constexpr const char* kCaptionPatch = "Corvane Patch";
inline constexpr const char* kCaptionError = "Error";
// Replaces the whole report body once a file fails; it shares its words with kCaptionError but
// serves as text, not as a caption.
inline constexpr const char* kReportError = "Error";

} // namespace corvane::patch
