// The Browse button of the path dialogs: where the file chooser starts, what its answer does to
// the field and the focus, and that the path still reaches the settings through OK only.
#include <gtest/gtest.h>

#include "session.h"

using namespace scripted;

namespace {

struct PathDialog {
  const char* caption;
  int command;
  int field;
  bool forSaving;
  const char* chooserTitle;
  std::string RunSettings::*path;
};

const PathDialog PathDialogs[] = {
    {"Input File", item::InputFile, control::InputFileField, false, "Choose the input file", &RunSettings::inputPath},
    {"Output File", item::OutputFile, control::OutputFileField, true, "Choose the output file", &RunSettings::outputPath},
};

TEST(Browse, TheChooserStartsInTheFieldsFolderAndItsAnswerFillsTheField) {
  const auto folder = freshFolder("browse-field").string();
  for (const PathDialog& dialog : PathDialogs) {
    SCOPED_TRACE(dialog.caption);
    const std::string chosen = folder + "/chosen.txt";
    runSession({menu(dialog.command), typeText(dialog.field, folder + "/typed.txt"), click(control::Browse),
                chooseFile(chosen), look(), pressEnter(), menu(item::Exit)});
    EXPECT_TRUE(record().faults.empty());
    ASSERT_EQ(record().choosers.size(), 1u);
    const ShownChooser& chooser = record().choosers[0];
    EXPECT_EQ(chooser.owner, dialog.caption);
    EXPECT_EQ(chooser.forSaving, dialog.forSaving);
    EXPECT_EQ(chooser.title, dialog.chooserTitle);
    EXPECT_EQ(chooser.initialFolder, folder);
    const DialogSnapshot looked = snapshots(dialog.caption, "look").at(0);
    EXPECT_EQ(looked.find(dialog.field)->text, chosen);
    EXPECT_EQ(looked.focus, control::Ok);  // so Enter takes the chosen path
    EXPECT_EQ(settingsAfter().*dialog.path, chosen);
  }
}

TEST(Browse, WithoutAFolderInTheFieldTheChooserStartsInTheLastFolderUsed) {
  const auto first = freshFolder("browse-first").string();
  const auto second = freshFolder("browse-second").string();
  runSession({// Nothing used yet: the working folder.
              menu(item::InputFile), click(control::Browse), chooseFile(first + "/in.txt"), pressEnter(),
              // The input's folder, chosen above; a bare name in the field names no folder.
              menu(item::OutputFile), typeText(control::OutputFileField, "report.txt"), click(control::Browse),
              cancelChooser(), click(control::Ok),
              // A typed path taken with OK is a folder used too.
              menu(item::OutputFile), typeText(control::OutputFileField, second + "/out.txt"), click(control::Ok),
              // A field whose folder does not exist: the last folder used.
              menu(item::InputFile), typeText(control::InputFileField, "/no/such/folder/x.txt"), click(control::Browse),
              cancelChooser(), click(control::Cancel), menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty());
  std::vector<std::string> folders;
  for (const ShownChooser& chooser : record().choosers) folders.push_back(chooser.initialFolder);
  EXPECT_EQ(folders, (std::vector<std::string>{"", first, second}));
}

TEST(Browse, CancellingTheChooserLeavesFieldFocusAndSettingsAsTheyWere) {
  runSession({menu(item::InputFile), typeText(control::InputFileField, "kept.txt"), click(control::Browse),
              cancelChooser(), look(), click(control::Browse), cancelChooser(), click(control::Cancel), menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty());
  EXPECT_EQ(record().choosers.size(), 2u);
  const DialogSnapshot looked = snapshots("Input File", "look").at(0);
  EXPECT_EQ(looked.find(control::InputFileField)->text, "kept.txt");
  EXPECT_EQ(looked.focus, control::Browse);
  EXPECT_EQ(settingsAfter().inputChosen, 0);  // Cancel: the chosen path never reached the settings
  EXPECT_EQ(settingsAfter().inputPath, "");
}

TEST(Browse, AChooserLeftWithoutAnswerIsAScriptFault) {
  runSession({menu(item::InputFile), click(control::Browse), click(control::Cancel), menu(item::Exit)});
  ASSERT_FALSE(record().faults.empty());
  EXPECT_NE(record().faults[0].find("file chooser"), std::string::npos);
}

TEST(Browse, TheButtonIsAddedBesideTheFieldAndTheDialogGrowsToHoldIt) {
  for (const char* name : {"InFile", "OutFile"}) {
    SCOPED_TRACE(name);
    const platform::DialogTemplate* dialog = platform::findDialogTemplate(&platform::programResources(), name);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->x, 0);
    EXPECT_EQ(dialog->y, 50);
    EXPECT_EQ(dialog->width, 245);
    EXPECT_EQ(dialog->height, 50);
    const platform::ControlTemplate* browse = platform::findControl(*dialog, control::Browse);
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->text, "Browse\u2026");
    EXPECT_EQ(browse->style & (platform::WS_TABSTOP | platform::BS_TYPEMASK), platform::WS_TABSTOP | platform::BS_PUSHBUTTON);
    EXPECT_LE(browse->x + browse->width, dialog->width);
    EXPECT_LE(browse->y + browse->height, dialog->height);
    // The specified controls keep their places, and none overlaps the new button.
    struct Place {
      int x, y, width, height;
      bool operator==(const Place&) const = default;
    };
    const std::vector<Place> specified = {{3, 2, 90, 12}, {3, 15, 187, 10}, {100, 35, 40, 12}, {150, 35, 40, 12}};
    std::vector<Place> others;
    for (const platform::ControlTemplate& c : dialog->controls) {
      if (c.id == control::Browse) continue;
      others.push_back({c.x, c.y, c.width, c.height});
      const bool apart = c.x + c.width <= browse->x || browse->x + browse->width <= c.x || c.y + c.height <= browse->y ||
                         browse->y + browse->height <= c.y;
      EXPECT_TRUE(apart) << "control " << c.id << " overlaps Browse";
    }
    EXPECT_EQ(others, specified);
  }
}

}  // namespace
