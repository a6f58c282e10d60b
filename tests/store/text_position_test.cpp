/*
 * Checks that position, size and seek on a text file count bytes of the file itself, whatever part
 * of it sits in the buffer. The reading tests write t.txt through Open and compare
 * TextFilePosition with offsets added up from the text; one test writes a file instead, and the
 * last uses a TextFile that was never opened. Errors show through platform::IOResult, a shared
 * code that has to be fetched right after the call it belongs to.
 */
#include "store/text_position.h"

#include <gtest/gtest.h>

#include "harness/temp_dir.h"
#include "platform/files.h"

namespace {

using platform::TextFile;
using store::TextFilePosition;
using store::TextFileSeek;
using store::TextFileSize;
using testing_support::TempDir;

class TextPosition : public ::testing::Test {
 protected:
  // Fetching the code discards an error left by an earlier test.
  void SetUp() override { platform::IOResult(); }
  // Opens a file of the given bytes with a small buffer, so that lines cross refills.
  void Open(const std::string& bytes, size_t bufferSize = 16) {
    dir.Write("t.txt", bytes);
    ASSERT_TRUE(platform::OpenTextRead(file, "t.txt", bufferSize));
  }
  // Declared before the file, so the directory is destroyed after it.
  TempDir dir;
  TextFile file;
};

TEST_F(TextPosition, CountsTheCharactersReadIncludingCrLf) {
  Open("abc\r\ndefgh\nlast");
  EXPECT_EQ(TextFilePosition(file), 0);
  EXPECT_EQ(platform::ReadLine(file), "abc");
  // 3 characters and CR LF make 5; "defgh" with its lone LF adds 6, and "last" without a line end
  // adds 4.
  EXPECT_EQ(TextFilePosition(file), 5);
  EXPECT_EQ(platform::ReadLine(file), "defgh");
  EXPECT_EQ(TextFilePosition(file), 11);
  EXPECT_EQ(platform::ReadLine(file), "last");
  EXPECT_EQ(TextFilePosition(file), 15);
  EXPECT_EQ(platform::IOResult(), 0);
}

TEST_F(TextPosition, SizeDoesNotDisturbTheNextRead) {
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  Open(bytes);
  platform::ReadLine(file);
  platform::ReadLine(file);
  // Two lines of 8 bytes make 16, exactly one buffer; the whole file has 10 * 8 + 10 * 9 = 170
  // bytes.
  int64_t before = TextFilePosition(file);
  EXPECT_EQ(TextFileSize(file), static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(TextFilePosition(file), before);
  EXPECT_EQ(platform::ReadLine(file), "line 2");
  EXPECT_EQ(platform::ReadLine(file), "line 3");
  EXPECT_EQ(platform::IOResult(), 0);
}

TEST_F(TextPosition, SeekMakesTheNextReadStartThere) {
  Open("first\r\nsecond\r\nthird\r\n");
  platform::ReadLine(file);
  int64_t second = TextFilePosition(file);
  platform::ReadLine(file);
  platform::ReadLine(file);
  EXPECT_TRUE(platform::AtEndOfFile(file));
  TextFileSeek(file, second);
  EXPECT_EQ(platform::ReadLine(file), "second");
  TextFileSeek(file, 2);  // inside a line: the read starts in the middle of it
  EXPECT_EQ(platform::ReadLine(file), "rst");
  EXPECT_EQ(platform::IOResult(), 0);
}

TEST_F(TextPosition, SeekToTheCurrentPositionKeepsTheBuffer) {
  Open("one\r\ntwo\r\nthree\r\n", 64);
  platform::ReadLine(file);
  // The 17 bytes fit into one fill of 64, and the assertion below makes sure that unread bytes are
  // there to keep.
  size_t pos = file.bufferPos, end = file.bufferEnd;
  ASSERT_GT(end, pos);
  TextFileSeek(file, 5);
  EXPECT_EQ(file.bufferPos, pos);
  EXPECT_EQ(file.bufferEnd, end);
  EXPECT_EQ(platform::ReadLine(file), "two");
}

TEST_F(TextPosition, WritingCountsTheBufferAndSeekWritesItOutFirst) {
  ASSERT_TRUE(platform::CreateText(file, "w.txt", 64));
  platform::WriteLine(file, "hello");
  // "hello" and CR LF still wait in the 64-byte buffer, so position and size must include them.
  EXPECT_EQ(TextFilePosition(file), 7);
  EXPECT_EQ(TextFileSize(file), 7);
  TextFileSeek(file, 0);
  // Replaces only the first byte, since the seek put the seven buffered bytes into the file
  // before.
  platform::WriteText(file, "J");
  ASSERT_TRUE(platform::CloseText(file));
  EXPECT_EQ(dir.Read("w.txt"), "Jello\r\n");
  EXPECT_EQ(platform::IOResult(), 0);
}

TEST_F(TextPosition, AClosedFileHasSizeZeroAndResultOne) {
  EXPECT_EQ(TextFileSize(file), 0);
  EXPECT_EQ(platform::IOResult(), platform::io::InvalidFunction);
  EXPECT_EQ(TextFilePosition(file), 0);
  EXPECT_NE(platform::IOResult(), 0);
  TextFileSeek(file, 10);
  EXPECT_NE(platform::IOResult(), 0);
}

}  // namespace
