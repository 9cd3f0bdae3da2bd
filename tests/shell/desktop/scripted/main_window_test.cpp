// The main window over the scripted backend: class, window, menu, painting, commands, ending.
#include <gtest/gtest.h>

#include "session.h"
#include "shell/desktop/main_window.h"

using namespace scripted;

namespace {

const std::vector<PaintedText> SixLines = {
    {10, 10, "First, specify input and output files."},
    {10, 25, "Next, select the calculation procedure."},
    {10, 40, "Then, if third procedure was selected, indicate the output options ."},
    {10, 55, "Finally, choose run to do the analysis."},
    {10, 70, "If you change your mind,"},
    {10, 85, "you can always go back and try something else."},
};

TEST(MainWindow, RegistersItsClassAndCreatesTheWindowAsDescribed) {
  EXPECT_EQ(runSession({menu(item::Exit)}), 0);
  const Record& shown = record();
  // A fatal assertion is needed here because the next line takes the first element, which an empty
  // list does not have.
  ASSERT_EQ(shown.registeredClasses.size(), 1u);
  const platform::WNDCLASS& windowClass = shown.registeredClasses[0];
  EXPECT_STREQ(windowClass.className, "ProgName");
  EXPECT_EQ(windowClass.style, 3u);
  // The address itself is compared, so wrapping or replacing WNDPROC at registration fails the
  // test even if the new procedure behaves alike.
  EXPECT_EQ(windowClass.windowProcedure, &WNDPROC);
  EXPECT_EQ(windowClass.icon.id, 32512);
  EXPECT_EQ(windowClass.cursor.id, 32512);
  EXPECT_EQ(windowClass.background.stockId, 0);
  EXPECT_STREQ(windowClass.menuName, "MainMenu");

  const MainWindowRecord& window = shown.mainWindow;
  EXPECT_TRUE(window.created);
  EXPECT_EQ(window.title, "Kestrum");
  EXPECT_EQ(window.style, 0x00CF0000u);
  EXPECT_EQ(window.x, 100);
  EXPECT_EQ(window.y, 100);
  EXPECT_EQ(window.width, 800);
  EXPECT_EQ(window.height, 500);
  EXPECT_EQ(window.showState, platform::SW_SHOWNORMAL);
  EXPECT_TRUE(shown.faults.empty());
}

// The seven classic items keep their places and numbers; our own follow them in their menus.
TEST(MainWindow, MenuHasTheSevenClassicItemsThenOurOwn) {
  runSession({menu(item::Exit)});
  const platform::MenuTemplate* shownMenu = record().mainWindow.menu;
  ASSERT_NE(shownMenu, nullptr);  // "MainMenu" finds MAINMENU
  // The defaulted comparison lets whole lists of entries be compared in one step, popup, text and
  // command number together.
  struct Entry {
    std::string popup, item;
    int command;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  // The popups are flattened in menu order, so an item that is moved, renamed, renumbered, added
  // or dropped makes the lists differ.
  for (const auto& popup : shownMenu->popups) {
    for (const auto& item : popup.items) entries.push_back({popup.text, item.text, item.command});
  }
  // The classic items hold the numbers 1 to 6 and 10, and our own start at 20. Procedure stands
  // third in its menu but has number 6, so position and number must not be derived from each
  // other.
  const std::vector<Entry> expected = {{"Initialize", "Input File", 1},  {"Initialize", "Output File", 2},
                                       {"Initialize", "Procedure", 6},   {"Initialize", "Options", 3},
                                       {"Initialize", "Run Options", 20}, {"Initialize", "Outputs", 21},
                                       {"Initialize", "Import CSV Table...", 22},
                                       {"Finalize", "Run", 4},           {"Finalize", "Exit", 5},
                                       {"Finalize", "Stop", 23},         {"Finalize", "Open HTML Report", 24},
                                       {"Information", "About", 10}};
  EXPECT_EQ(entries, expected);
}

TEST(MainWindow, ResourcesAreFoundWithoutRegardToCase) {
  const platform::ResourceTable* table = &platform::programResources();
  for (const char* name : {"MainMenu", "MAINMENU", "mainmenu"}) EXPECT_NE(platform::findMenu(table, name), nullptr) << name;
  for (const char* name : {"InFile", "OutFile", "Options", "Procedure", "About", "about", "PROCEDURE"}) {
    EXPECT_NE(platform::findDialogTemplate(table, name), nullptr) << name;
  }
  // One letter more than "InFile" must find nothing: the lookup ignores case but matches the whole
  // name, not a beginning.
  EXPECT_EQ(platform::findDialogTemplate(table, "InFiles"), nullptr);
  EXPECT_NE(platform::findIcon(table, "kestrum"), nullptr);
}

TEST(MainWindow, IconIs32By32In16Colours) {
  const platform::IconResource* icon = platform::findIcon(&platform::programResources(), "KESTRUM");
  ASSERT_NE(icon, nullptr);
  ASSERT_FALSE(icon->xpm.empty());
  // The first XPM string gives width, height, number of colours and characters per pixel. It is
  // followed by 16 colour strings and 32 pixel rows, 49 strings in all, so the rows begin at index
  // 17. With one character per pixel each row is 32 characters long.
  EXPECT_STREQ(icon->xpm[0], "32 32 16 1");
  ASSERT_EQ(icon->xpm.size(), 1u + 16u + 32u);
  for (std::size_t row = 17; row < icon->xpm.size(); ++row) EXPECT_EQ(std::string(icon->xpm[row]).size(), 32u);
}

// The settings lines of a fresh program run, below the six lines.
const std::vector<PaintedText> StartSettings = {
    {10, 115, "Input file: not chosen yet"},
    {10, 130, "Output file: not chosen yet"},
    {10, 145, "Procedure: Parameters and Statistics, layout Beautified Output"},
};

TEST(MainWindow, EveryPaintDrawsTheSixLinesAtTheirPlaces) {
  runSession({repaint(), resize(1000, 500), resize(400, 500), resize(400, 700), resize(400, 200), menu(item::Exit)});
  const Record& shown = record();
  // One repaint and four resizes make the five further paints. The expected list is the same for
  // each, so neither a larger nor a smaller window may move, wrap or drop a line.
  ASSERT_EQ(shown.paints.size(), 6u);  // the first showing and five more
  std::vector<PaintedText> expected = SixLines;
  expected.insert(expected.end(), StartSettings.begin(), StartSettings.end());
  for (const auto& paint : shown.paints) EXPECT_EQ(paint, expected);
}

TEST(MainWindow, CommandsOutsideTheMenuDoNothing) {
  // The small values are the gaps around the classic numbers 1 to 6 and 10; the rest lie beyond
  // our own, with -1 for a negative number. A new menu item that takes one of these numbers must
  // be removed from this list.
  for (int command : {0, 7, 8, 9, 11, 12, 100, 32767, -1}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(runSession({menu(command), closeWindow()}), 0);
    const Record& shown = record();
    EXPECT_TRUE(shown.messages.empty());
    EXPECT_TRUE(shown.dialogs.empty());
    EXPECT_TRUE(shown.faults.empty());
    EXPECT_TRUE(shown.mainWindow.destroyed);  // it was still running when closed
    EXPECT_EQ(desktopState().settings.lastStatus, 0);
  }
}

TEST(MainWindow, ExitAndClosingEndWithCodeZero) {
  struct Case {
    const char* name;
    Action last;
    bool destroyed;
  };
  // Both ways end with code zero, but only closing the window destroys it; Exit leaves the
  // destroyed mark unset. If the About command after the ending were still read, its dialog would
  // show up in the record.
  for (const Case& c : {Case{"Exit", menu(item::Exit), false}, Case{"close", closeWindow(), true}}) {
    SCOPED_TRACE(c.name);
    // The menu item after the ending action is never read.
    EXPECT_EQ(runSession({c.last, menu(item::About), answerOk()}), 0);
    EXPECT_EQ(record().quitCode, 0);
    EXPECT_EQ(record().mainWindow.destroyed, c.destroyed);
    EXPECT_TRUE(record().dialogs.empty());
    EXPECT_TRUE(record().faults.empty());
  }
}

TEST(MainWindow, FailedRegistrationEndsAtOnceWithCodeZero) {
  // The program is started by hand because the failure must be set up between startSession and
  // kestrumMain. The queued About command would leave a dialog in the record if the message loop
  // were reached.
  startSession({menu(item::About)});
  failRegisterClass();
  platform::Module module{"kestrum", &platform::programResources()};
  EXPECT_EQ(platform::kestrumMain(&module, nullptr, "", platform::SW_SHOWNORMAL), 0);
  EXPECT_FALSE(record().mainWindow.created);
  EXPECT_TRUE(record().messages.empty());
  EXPECT_TRUE(record().dialogs.empty());
}

TEST(MainWindow, FailedWindowCreationSaysSoAndEndsWithCodeOne) {
  // Unlike a failed registration, this failure is announced, so the script needs an answer for the
  // message box before the program can return its code 1.
  startSession({answerOk()});
  failCreateWindow();
  platform::Module module{"kestrum", &platform::programResources()};
  EXPECT_EQ(platform::kestrumMain(&module, nullptr, "", platform::SW_SHOWNORMAL), 1);
  ASSERT_EQ(record().messages.size(), 1u);
  EXPECT_EQ(record().messages[0].text, "Cannot create the main window");
  EXPECT_TRUE(record().faults.empty());
}

TEST(MainWindow, ASecondCopySkipsTheRegistration) {
  startSession({answerOk()});
  platform::Module first{"kestrum", &platform::programResources()};
  platform::Module second{"kestrum", &platform::programResources()};
  // The scripted backend holds no class yet, so the window cannot be created: the program says so.
  EXPECT_EQ(platform::kestrumMain(&second, &first, "", platform::SW_SHOWNORMAL), 1);
  EXPECT_TRUE(record().registeredClasses.empty());
}

TEST(MainWindow, MenuCommandsWaitWhileADialogIsOpen) {
  // The first Exit arrives while About is open and is only noted as ignored, with Exit's number 5.
  // The dialog then still answers look() and OK, and the second Exit ends the program.
  runSession({menu(item::About), menu(item::Exit), look(), click(control::Ok), menu(item::Exit)});
  EXPECT_EQ(record().ignored, std::vector<std::string>{"menu command 5 while About Kestrum is open"});
  EXPECT_EQ(snapshots("About Kestrum", "end").size(), 1u);
  EXPECT_TRUE(record().faults.empty());
}

}  // namespace
