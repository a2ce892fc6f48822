#pragma once
// How commands built elsewhere plug into the frame's menu items and toolbar
// without the frame knowing them: each is installed under the name of the
// routine the frame calls. A menu item whose routine is not installed stays
// visible and disabled; installing it enables the item. Core code (no
// widgets) may install commands.
//
//   rz::InstallFrameCommand(rz::kCmdSave, [] { SaveAssessmentCommand(); });
#include <QString>
#include <QStringList>
#include <functional>

namespace rz {

using FrameCommand = std::function<void()>;

// The routines the frame's file commands call.
inline constexpr const char *kCmdNewSub = "NEW_SUB";                  // File > Initialise, toolbar new
inline constexpr const char *kCmdOpenBrowse = "OpenBrowse";           // File > Browse Files, toolbar browse
inline constexpr const char *kCmdRetrieve = "Retrieve_Click";         // File > Retrieve File
inline constexpr const char *kCmdSave = "Save_Click";                 // File > Save File, toolbar save
inline constexpr const char *kCmdSaveFileAs = "SavefileAs_Click";     // File > Save File As..
inline constexpr const char *kCmdDelRecord = "DelRecord_Click";       // File > Delete File
inline constexpr const char *kCmdResortData = "ResortData_Click";     // File > Re-sort Data
inline constexpr const char *kCmdOpenSisterImport = "OpenSisterImport";
inline constexpr const char *kCmdBackup = "mnuBackup_Click";
inline constexpr const char *kCmdRestore = "mnuRestore_Click";
inline constexpr const char *kCmdOpenImportPreviousYear = "OpenImportPreviousYear";
inline constexpr const char *kCmdIntermediarySetup = "VHIntermediarySetup_Click"; // the menu item
// Start-up's intermediary check after the About window.
inline constexpr const char *kCmdIntermediaryCheck = "VH_Intermediary_Setup";

void InstallFrameCommand(const QString &name, FrameCommand command);
// Empty when not installed.
FrameCommand FrameCommandFor(const QString &name);
bool IsFrameCommandInstalled(const QString &name);
// Runs it when installed; false when not.
bool RunFrameCommand(const QString &name);
// Removes every command (tests).
void ClearFrameCommands();

// Told whenever a command is installed (the frame enables its items).
void SetFrameCommandListener(std::function<void()> listener);

// The frame's close sequence. queryUnload runs when a close is requested,
// while every child window is still open (the commit step); unload runs
// after the child windows have closed and returns true to let the close go
// ahead. By default nothing is committed and the frame just closes.
struct FrameCloseHooks {
    std::function<void()> queryUnload;
    std::function<bool()> unload;
};
void SetFrameCloseHooks(FrameCloseHooks hooks);
const FrameCloseHooks &FrameCloseHooksInstalled();

} // namespace rz
