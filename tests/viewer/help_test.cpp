// The help window: its menus and toolbar, the history file read from $HOME
// (outside input), and printing a page to a PDF file with numbered pages.

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "Qt_help_window.h"
#include "viewer_test_support.h"

using VESK::Qt_help_window;

namespace {

// Points $HOME at an empty directory for the life of the object.
class Fake_home {
 public:
  // dir_ is declared before old_, so the directory already exists when the body runs; the
  // destructor puts the old value back before dir_ removes the directory.
  Fake_home() : old_(qgetenv("HOME")) { qputenv("HOME", dir_.path().toUtf8()); }
  ~Fake_home() { qputenv("HOME", old_); }
  QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  // ASSERT_TRUE may stand here because the method returns void; on failure it leaves only this
  // helper and marks the running test as failed. The bytes reach the disk when f closes at the end
  // of the scope.
  void write_history(const QByteArray& bytes) const {
    QFile f(path(".history"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

 private:
  QTemporaryDir dir_;
  QByteArray old_;
};

// QDataStream writes a big-endian 32-bit count, then for each string its length in bytes and its
// UTF-16 text. The malformed cases below build the same layout by hand.
QByteArray serialised(const QStringList& list) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << list;
  return bytes;
}

// Both ends are included: paths(6, 25) has 20 entries.
QStringList paths(int from, int to) {
  QStringList l;
  for (int i = from; i <= to; ++i) l << QString("help/page%1.html").arg(i);
  return l;
}

// Takes the top byte first, with shifts of 24, 16, 8 and 0: the value 3 gives the bytes 00 00 00
// 03.
QByteArray big_endian(quint32 v) {
  QByteArray b(4, 0);
  for (int i = 0; i < 4; ++i) b[i] = char(v >> (24 - 8 * i));
  return b;
}

struct History_case {
  const char* id;
  QByteArray file;  // empty: no file
  QStringList expected;
};

// What a history file gives; anything malformed is ignored as a whole.
std::vector<History_case> history_cases() {
  // The last string, "help/page3.html", has 15 characters and so announces 30 bytes; after the cut
  // only 27 are left.
  QByteArray truncated = serialised(paths(1, 3));
  truncated.chop(3);
  // All three announced bytes are there, but UTF-16 needs two per unit, so the length itself is
  // invalid.
  QByteArray odd_length = big_endian(1) + big_endian(3) + "abc";
  // Announces about four billion strings and holds one. The explicit size 2 is needed because the
  // literal begins with a zero byte, which would otherwise end it.
  QByteArray huge_count = big_endian(0xfffffff0u) + big_endian(2) + QByteArray("\0a", 2);
  // The length is even, so only a comparison with the four bytes that follow can reject it.
  QByteArray huge_string = big_endian(1) + big_endian(0x7ffffff0u) + "abcd";
  // A length of 0xffffffff marks a null string and has no bytes after it; this is valid data, so
  // the "x" behind it must still be read.
  QByteArray null_string = big_endian(2) + big_endian(0xffffffffu) + big_endian(2) +
                           QByteArray("\0x", 2);
  return {
      {"25 paths keep the last 20", serialised(paths(1, 25)), paths(6, 25)},
      {"3 paths", serialised(paths(1, 3)), paths(1, 3)},
      {"empty list", serialised({}), {}},
      {"missing file", {}, {}},
      {"garbage", QByteArray("this is not a data stream\n"), {}},
      {"truncated", truncated, {}},
      {"odd byte length", odd_length, {}},
      {"count beyond the file", huge_count, {}},
      {"string beyond the file", huge_string, {}},
      {"null string", null_string, {QString(), "x"}},
      {"two bytes", QByteArray("\0\0", 2), {}},
  };
}

TEST(HelpHistory, FileContentsTable) {
  for (const History_case& c : history_cases()) {
    Fake_home home;
    // isNull, not isEmpty, tells the missing file apart; the "empty list" case is four zero bytes
    // and does get written.
    if (!c.file.isNull()) home.write_history(c.file);
    // The window is created after home, so that it sees the temporary $HOME, and deleted before
    // home restores the old one.
    auto* help = new Qt_help_window(QString(), ".");
    EXPECT_EQ(help->history(), c.expected) << c.id;
    delete help;
  }
}

TEST(HelpHistory, AHistoryThatIsNoRegularFileIsNotRead) {
  Fake_home home;
  ASSERT_TRUE(QDir().mkdir(home.path(".history")));
  Qt_help_window help(QString(), ".");
  EXPECT_TRUE(help.history().isEmpty());
}

TEST(HelpHistory, ReaderKeepsTheLastEntriesOfAnyDevice) {
  QByteArray bytes = serialised(paths(1, 7));
  // QBuffer works directly on bytes, which therefore has to outlive it.
  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  EXPECT_EQ(Qt_help_window::read_history(buffer, 3), paths(5, 7));
}

// A small page tree in a temporary directory.
class Help_pages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(dir.path()).mkdir("help"));
    write("help/index.html",
          "<html><body><h1>How To</h1><p><a href=\"second.html\">second page</a></p></body></html>");
    write("help/second.html", "<html><body><h1>Second</h1></body></html>");
    // The paragraphs are numbered 0 to 399; the printing test relies on both the count and the
    // numbers.
    QString long_text = "<html><body>";
    for (int i = 0; i < 400; ++i) long_text += QString("<p>Line %1 of a long page.</p>").arg(i);
    write("help/long.html", long_text + "</body></html>");
  }
  void write(const char* name, const QString& text) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  // Being a member of the fixture, it redirects $HOME before a test body creates its window, so
  // the user's own history cannot get into the combo.
  Fake_home home;
  QTemporaryDir dir;
};

TEST_F(Help_pages, WindowShowsTheHomePageWithItsMenusAndToolbar) {
  // The window deletes itself on close, so it must come from new; the QPointer turns null once it
  // is gone, which the last check uses.
  QPointer<Qt_help_window> help =
      new Qt_help_window("help/index.html", dir.path(), nullptr, "help viewer");
  EXPECT_EQ(help->objectName(), "help viewer");
  // Without Q_OBJECT in the class, this would give the name of a base class.
  EXPECT_STREQ(help->metaObject()->className(), "VESK::Qt_help_window");
  EXPECT_TRUE(help->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_TRUE(help->browser()->toPlainText().contains("How To"));
  EXPECT_EQ(help->path_combo()->itemText(0), "help/index.html");
  EXPECT_TRUE(help->path_combo()->isEditable());

  const QList<QAction*> menus = help->menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Go");
  struct Item {
    const char* text;
    QKeySequence key;
  };
  // The row with empty text and no key is the separator.
  const std::vector<Item> file_items = {{"&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
                                        {"", QKeySequence()},
                                        {"&Close", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
  const std::vector<Item> go_items = {{"&Backward", QKeySequence(Qt::CTRL | Qt::Key_Left)},
                                      {"&Forward", QKeySequence(Qt::CTRL | Qt::Key_Right)},
                                      {"&Home", QKeySequence()}};
  for (const auto& [menu, items] : {std::pair{menus[0], file_items}, std::pair{menus[1], go_items}}) {
    const QList<QAction*> actions = menu->menu()->actions();
    // Fatal, since the loop below indexes actions by the positions of items.
    ASSERT_EQ(actions.size(), qsizetype(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(actions[i]->text(), items[i].text);
      EXPECT_EQ(actions[i]->shortcut(), items[i].key);
    }
  }
  auto* toolbar = help->findChild<QToolBar*>();
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->windowTitle(), "Toolbar");
  QToolButton *back = nullptr, *forward = nullptr;
  for (auto* b : toolbar->findChildren<QToolButton*>()) {
    if (b->text() == "Backward") back = b;
    if (b->text() == "Forward") forward = b;
  }
  ASSERT_TRUE(back && forward);
  EXPECT_FALSE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());

  // a path chosen in the combo is shown; the toolbar's back button follows
  emit help->path_combo()->textActivated("help/second.html");
  EXPECT_TRUE(help->browser()->toPlainText().contains("Second"));
  EXPECT_TRUE(back->isEnabled());
  back->click();
  EXPECT_TRUE(help->browser()->toPlainText().contains("How To"));

  // hovering a link shows its target in the status bar
  emit help->browser()->highlighted(QUrl("second.html"));
  EXPECT_EQ(help->statusBar()->currentMessage(), "second.html");

  help->show();
  help->close();
  // Deletion on close is only posted as an event, and no event loop runs here; without this call
  // the pointer would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(help.isNull());
}

// Pages drawn by the help window; pdftotext gives the text of each.
QStringList pdf_pages(const QString& pdf) {
  QStringList pages;
  // One run per page; the first run that fails is taken as the end. With three pages, runs 1 to 3
  // add text and run 4 stops the loop.
  for (int page = 1; page < 50; ++page) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) break;
    pages << QString::fromUtf8(p.readAllStandardOutput());
  }
  return pages;
}

TEST_F(Help_pages, PrintingALongPageGivesNumberedPages) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  Qt_help_window help("help/long.html", dir.path());
  const QString pdf = dir.filePath("help.pdf");
  // The callback chooses the output and returns whether to print. It sets the page size too, so
  // print() can lay out the pages only after it returns.
  help.set_printer_setup([&](QPrinter& printer, QWidget* parent) {
    EXPECT_EQ(parent, &help);
    EXPECT_TRUE(printer.fullPage());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A5));
    return true;
  });
  help.print();
  const QStringList pages = pdf_pages(pdf);
  // Several pages are needed to test the page breaks, and first() and last() below need a list
  // that is not empty.
  ASSERT_GE(pages.size(), 3);
  for (int i = 0; i < pages.size(); ++i) {
    // the page number is the last text of its page
    const QStringList words = pages[i].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.last(), QString::number(i + 1)) << "page " << i + 1;
  }
  EXPECT_TRUE(pages.first().contains("Line 0 of a long page."));
  EXPECT_TRUE(pages.last().contains("Line 399 of a long page."));
  // every line is printed once, none lost at a page break
  int lines = 0;
  for (const QString& page : pages) lines += page.count("of a long page.");
  // A lost line would give 399, a repeated one 401.
  EXPECT_EQ(lines, 400);
}

TEST_F(Help_pages, CancelledOrHopelessPrintingPrintsNothing) {
  Qt_help_window help("help/long.html", dir.path());
  const QString pdf = dir.filePath("none.pdf");
  help.set_printer_setup([&](QPrinter& printer, QWidget*) {
    // The output file is set although the callback refuses, so that a print() ignoring the refusal
    // would leave a file for the check to find.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return false;
  });
  help.print();
  EXPECT_FALSE(QFile::exists(pdf));
  // a page smaller than its two one-inch margins has no body: the loop must
  // not run without end
  const QString tiny = dir.filePath("tiny.pdf");
  help.set_printer_setup([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tiny);
    // Two margins of 25.4 mm take 50.8 mm of the 40 mm, which leaves a body height of -10.8 mm.
    printer.setPageSize(QPageSize(QSizeF(40, 40), QPageSize::Millimeter));
    return true;
  });
  help.print();
  // Reaching this line is the whole check; whether tiny.pdf exists is left open.
  SUCCEED();
}

}  // namespace
