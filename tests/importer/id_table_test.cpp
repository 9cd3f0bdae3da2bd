// The ids file read back from its text: the table the import wrote, and every way a file can be
// unusable, each named by line and field.
#include "importer/id_table.h"

#include <gtest/gtest.h>

#include "importer/imported_files.h"
#include "support/temporary_directory.h"

namespace {

// The task row stands before the condition row in the text, yet the results are indexed subject 0,
// condition 1, task 2: the place in the arrays comes from the column's name, not from the order of
// rows. The blank line between records adds nothing, and the line end inside the quoted id stays
// part of it.
TEST(IdTable, ReadsWhatTheImportWrites) {
  // Quoted ids with delimiters, quotes and line ends, a column without rows, CRLF and a BOM.
  StudyIds table;
  IdTableFault fault;
  ASSERT_EQ(readIdTable("\xEF\xBB\xBF"
                        "column,id,number\r\nsubject,\"Smith, J\",1\r\nsubject,P2,2\r\n\r\ntask,\"two\nlines\",-3\r\n"
                        "condition,\"say \"\"hi\"\"\",32767\r\n",
                        table, fault),
            StatusSuccess);
  EXPECT_TRUE(table.given);
  EXPECT_EQ(table.numbered, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(table.ids[0], (std::map<std::int16_t, std::string>{{1, "Smith, J"}, {2, "P2"}}));
  EXPECT_EQ(table.ids[1], (std::map<std::int16_t, std::string>{{32767, "say \"hi\""}}));
  EXPECT_EQ(table.ids[2], (std::map<std::int16_t, std::string>{{-3, "two\nlines"}}));

  std::string id;
  EXPECT_TRUE(findStudyId(table, 0, 2, id));
  EXPECT_EQ(id, "P2");
  EXPECT_FALSE(findStudyId(table, 0, 3, id)) << "a numbered column without the number";

  // With no rows, no column is numbered, and a lookup answers with the number's own text: -7 gives
  // "-7". In the numbered column above, a number without an id is a miss instead.
  StudyIds headerOnly;
  ASSERT_EQ(readIdTable("column,id,number\n", headerOnly, fault), StatusSuccess);
  EXPECT_TRUE(headerOnly.given);
  EXPECT_TRUE(findStudyId(headerOnly, 1, -7, id)) << "a column of whole numbers keeps them";
  EXPECT_EQ(id, "-7");
}

// A round trip, so that the writer's quoting and the reader's parsing cannot drift apart.
// numberedIds holds ids by position and the file gives position plus one: "a,b" at index 1 comes
// back as number 2. The space before "lead" must survive as part of the id.
TEST(IdTable, TheImportsOwnFileReadsBack) {
  ImportedTable imported;
  imported.numbered = {true, false, true};
  imported.numberedIds[0] = {"P01", "a,b", " lead"};
  imported.numberedIds[2] = {"1+2"};
  TemporaryDirectory directory;
  std::string failed;
  const std::string output = directory.file("out.txt");
  ASSERT_EQ(writeImportedFiles(imported, output, idsPathFor(output), failed), StatusSuccess);
  StudyIds table;
  IdTableFault fault;
  ASSERT_EQ(readIdTable(readWholeFile(idsPathFor(output)), table, fault), StatusSuccess);
  EXPECT_EQ(table.numbered, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(table.ids[0], (std::map<std::int16_t, std::string>{{1, "P01"}, {2, "a,b"}, {3, " lead"}}));
  EXPECT_EQ(table.ids[2], (std::map<std::int16_t, std::string>{{1, "1+2"}}));
}

// Lines and columns count from 1; column is 0 for a fault of the header, and otherLine is 0 unless
// a number or id repeats an earlier row. For a wrong field count, value is the count found and
// column the first field missing or extra: two fields of three give column 3 and value "2".
struct FaultCase {
  const char* name;
  std::string text;
  IdTableCause cause;
  long line;
  int column;
  std::string value;
  long otherLine;
};

TEST(IdTable, AnUnusableFileNamesItsFirstFault) {
  const FaultCase cases[] = {
      {"empty", "", IdTableCause::NoHeader, 1, 0, "", 0},
      {"blank lines only", "\n\r\n", IdTableCause::NoHeader, 1, 0, "", 0},
      {"an interval file given instead", "1 1 1 3 0 5 9\n", IdTableCause::WrongHeader, 1, 0, "1 1 1 3 0 5 9", 0},
      {"another header", "column,number,id\n", IdTableCause::WrongHeader, 1, 0, "column,number,id", 0},
      {"too few fields", "column,id,number\nsubject,P1\n", IdTableCause::FieldCount, 2, 3, "2", 0},
      {"too many fields", "column,id,number\nsubject,P1,1,x\n", IdTableCause::FieldCount, 2, 4, "4", 0},
      {"an unknown column", "column,id,number\nparticipant,P1,1\n", IdTableCause::UnknownColumn, 2, 1,
       "participant", 0},
      {"an empty id", "column,id,number\nsubject,,1\n", IdTableCause::IdEmpty, 2, 2, "", 0},
      {"a number that is not whole", "column,id,number\nsubject,P1,1.5\n", IdTableCause::NumberNotWhole, 2, 3, "1.5",
       0},
      {"a number beyond 16 bits", "column,id,number\nsubject,P1,32768\n", IdTableCause::NumberNotWhole, 2, 3,
       "32768", 0},
      {"a number given two ids", "column,id,number\nsubject,P1,1\ntask,x,1\nsubject,P2,1\n",
       IdTableCause::NumberRepeated, 4, 3, "1", 2},
      {"an id given two numbers", "column,id,number\nsubject,P1,1\nsubject,P1,2\n", IdTableCause::IdRepeated, 3, 2,
       "P1", 2},
      {"broken quoting, then other faults", "column,id,number\nsubject,a\"b,1\nsubject,,1\n",
       IdTableCause::BrokenQuoting, 2, 2, "", 0},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    StudyIds table;
    // An entry put in beforehand shows whether the reader changes the caller's table before the
    // whole file is accepted.
    table.ids[0][9] = "kept";
    IdTableFault fault;
    EXPECT_EQ(readIdTable(c.text, table, fault), StatusBadContent);
    EXPECT_EQ(fault.cause, c.cause);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.column, c.column);
    EXPECT_EQ(fault.value, c.value);
    EXPECT_EQ(fault.otherLine, c.otherLine);
    EXPECT_FALSE(table.given);
    EXPECT_EQ(table.ids[0].at(9), "kept") << "a refused file leaves the table as it was";
  }
}

}  // namespace
