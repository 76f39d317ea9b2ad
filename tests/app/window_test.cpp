// The main window's shell: menus with their texts and accelerators, the
// start-up picture and first tick, "&New", new windows, the show toggles,
// help, about boxes and how windows close.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <utility>
#include <vector>

#include "Qt_help_window.h"
#include "Qt_widget_history.h"
#include "Qt_widget_standard_toolbar.h"
#include "app_test_support.h"

namespace app_test {
namespace {

// One expected line of the menus: the menu's title, the entry's text with its ampersand, and the
// accelerator. An entry without an accelerator holds an empty key sequence, which turns into an
// empty string and so compares like the others.
struct Entry {
  const char* menu;
  const char* text;  // "-" a separator
  QKeySequence accel;
};

// The order of the rows is part of the check, across menus and within each one. Separators count
// one by one, which is why the two in a row after the planes entry both have their own row.
const Entry menu_table[] = {
    {"&File", "&New", Qt::CTRL | Qt::Key_N},
    {"&File", "New &Window", Qt::CTRL | Qt::Key_W},
    {"&File", "-", {}},
    {"&File", "&Open Triangles File", Qt::CTRL | Qt::Key_O},
    {"&File", "-", {}},
    {"&File", "&Open Spheres File", Qt::CTRL | Qt::Key_S},
    {"&File", "-", {}},
    {"&File", "&Open Planes File", Qt::CTRL | Qt::Key_H},
    {"&File", "-", {}},
    {"&File", "-", {}},
    {"&File", "Print", Qt::CTRL | Qt::Key_P},
    {"&File", "-", {}},
    {"&File", "&Close", Qt::CTRL | Qt::Key_X},
    {"&File", "&Quit", Qt::CTRL | Qt::Key_Q},
    {"&Help", "How To", Qt::Key_F1},
    {"&Help", "-", {}},
    {"&Help", "&About", Qt::CTRL | Qt::Key_A},
    {"&Help", "About &Qt", {}},
};

using Shell = App_window_test;

// Both sides are flattened into strings such as "&File | &New | Ctrl+N", so a single comparison
// finds a missing, extra, moved or renamed entry, and a failure prints the two lists.
TEST_F(Shell, MenusHoldEveryEntryWithItsAccelerator) {
  std::vector<std::string> seen, expected;
  for (QAction* m : window->menuBar()->actions()) {
    // The inner loop goes through this menu, so a bare action in the menu bar has to stop the test
    // here.
    ASSERT_NE(m->menu(), nullptr);
    for (QAction* a : m->menu()->actions())
      seen.push_back(m->text().toStdString() + " | " +
                     (a->isSeparator() ? std::string("-") : a->text().toStdString()) + " | " +
                     a->shortcut().toString().toStdString());
  }
  for (const Entry& e : menu_table)
    expected.push_back(std::string(e.menu) + " | " + e.text + " | " + e.accel.toString().toStdString());
  EXPECT_EQ(seen, expected);
}

TEST_F(Shell, StartsBlackOverTheUnitWindowAndDrawsOnTheFirstTick) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Envelopes of 3D surfaces"));
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(window->size(), QSize(600, 400));
  VESK::Qt_widget& w = *window->widget();
  // wider than tall: y shows [-1, 1] exactly, x is widened about 0
  ASSERT_GT(w.width(), w.height());
  EXPECT_DOUBLE_EQ(w.y_min(), -1);
  EXPECT_DOUBLE_EQ(w.y_max(), 1);
  EXPECT_LT(w.x_min(), -1);
  EXPECT_DOUBLE_EQ(w.x_min(), -w.x_max());
  // The window starts with an old_state that differs from the shared current_state, so the first
  // tick has something to draw. Once the picture is drawn, old_state has caught up and is -1 too.
  EXPECT_EQ(current_state, -1);
  EXPECT_EQ(window->old_state(), 0);
  EXPECT_TRUE(drawn(*window));
  EXPECT_EQ(window->old_state(), -1);
  const QImage img = picture(w);
  // Every pixel must be black: no diagram is loaded, so nothing but the background may show.
  EXPECT_EQ(count_color(img, Qt::black), img.width() * img.height());
  // the show buttons in the start-up state
  EXPECT_FALSE(window->vertices_button()->isChecked());
  EXPECT_FALSE(window->edges_button()->isChecked());
  EXPECT_TRUE(window->faces_button()->isChecked());
  EXPECT_EQ(window->faces_button()->text(), QStringLiteral("Show Faces "));
  EXPECT_EQ(window->edges_button()->toolTip(), QStringLiteral("Show Edges "));
  EXPECT_EQ(window->vertices_button()->objectName(), QStringLiteral("Show Vertices"));
  EXPECT_EQ(window->standard_toolbar()->objectName(), QStringLiteral("ST"));
  EXPECT_EQ(window->features_toolbar()->objectName(), QStringLiteral("Show features"));
  EXPECT_EQ(window->timer()->interval(), 200);
}

// Loads a triangle and moves the view first, so that the diagram, the region and the history each
// hold something that "&New" has to reset.
TEST_F(Shell, NewClearsDiagramsHistoryAndShowsTheWiderSquare) {
  ASSERT_TRUE(open_file("&Open Triangles File",
                        write_file("t.txt", "1  0 0 0  1 0 0  0 1 1")).empty());
  ASSERT_FALSE(triangles_diagram->is_empty());
  VESK::Qt_widget& w = *window->widget();
  w.set_view_window(5, 6, 5, 6);  // a second view in the history
  // The counter is shared and the steps above can have moved it, so the test checks the step of
  // one and not a fixed value.
  const int before = current_state;
  menu_entry(*window, "&File", "&New")->trigger();
  EXPECT_TRUE(triangles_diagram->is_empty());
  EXPECT_TRUE(planes_diagram->is_empty());
  // "&New" shows [-1.1, 1.1], a little more than the [-1, 1] of the start-up picture. As at
  // start-up, y keeps the exact range and x is widened, because the widget is wider than tall.
  EXPECT_DOUBLE_EQ(w.y_min(), -1.1);
  EXPECT_DOUBLE_EQ(w.y_max(), 1.1);
  EXPECT_LT(w.x_min(), -1.1);
  EXPECT_EQ(current_state, before + 1);
  // the history holds the new view alone
  const auto& atoms = window->standard_toolbar()->history()->atoms();
  // Has to hold before front() is used, and a size of 1 shows that the view set above was dropped
  // and not merely followed by the new one.
  ASSERT_EQ(atoms.size(), 1u);
  EXPECT_DOUBLE_EQ(atoms.front()->y_lo, -1.1);
  EXPECT_TRUE(drawn(*window));
  const QImage img = picture(w);
  EXPECT_EQ(count_color(img, Qt::black), img.width() * img.height());
}

TEST_F(Shell, NewWindowShowsTheSameRegionAndStartsInTheSharedFlags) {
  VESK::Qt_widget& w = *window->widget();
  w.set_view_window(0, 4, 0, 1);
  // Set directly and not through the button, so the new window can learn of it only from the
  // shared flag.
  show_edges = true;  // as after a press on "Show Edges"
  const int before = current_state;
  menu_entry(*window, "&File", "New &Window")->trigger();
  EXPECT_EQ(current_state, before + 1);
  // The menu entry hands back no pointer, so the new window is looked up among the top-level
  // widgets as the MyWindow that is not the fixture's. With several such windows the last one
  // found would win, so the test relies on there being just one.
  MyWindow* other = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MyWindow*>(t); m && m != window.get()) other = m;
  ASSERT_NE(other, nullptr);
  // The view depends on the widget's real size, which is settled only once the window is on the
  // screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
  EXPECT_EQ(other->windowTitle(), QStringLiteral("Layer"));
  EXPECT_EQ(other->size(), QSize(500, 500));
  // the window as shown in the first, widened again to the new aspect
  VESK::Qt_widget& v = *other->widget();
  // Containment and not equality: a 500 by 500 window has another aspect than the 600 by 400 one,
  // so one axis has to grow to keep the region in sight. The 1e-9 allows for rounding in the
  // conversion.
  EXPECT_LE(v.x_min(), w.x_min() + 1e-9);
  EXPECT_GE(v.x_max(), w.x_max() - 1e-9);
  EXPECT_LE(v.y_min(), w.y_min() + 1e-9);
  EXPECT_GE(v.y_max(), w.y_max() - 1e-9);
  EXPECT_EQ(other->standard_toolbar()->history()->atoms().size(), 1u);
  EXPECT_FALSE(other->vertices_button()->isChecked());
  EXPECT_TRUE(other->edges_button()->isChecked());
  EXPECT_TRUE(other->faces_button()->isChecked());
}

// A press on a show button in one window: the flag flips at once and every
// main window shows the change within a timer period.
TEST_F(Shell, AShowToggleRedrawsEveryWindow) {
  // The stub has one segment and a point at each of its ends, so blue pixels can come only from
  // the edges and red ones only from the vertices.
  auto d = std::make_unique<Stub_diagram>();
  d->v = 6, d->h = 10, d->f = 2, d->inf = 4;
  d->points = {{-0.5, 0}, {0.5, 0}};
  d->segments.emplace_back(VESK::Point_2<K>(-0.5, 0.0), VESK::Point_2<K>(0.5, 0.0));
  triangles_diagram = std::move(d);
  // The diagram was put in place by hand, without a load, so the counter is raised by hand to make
  // the windows' next tick redraw.
  ++current_state;
  menu_entry(*window, "&File", "New &Window")->trigger();
  MyWindow* other = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MyWindow*>(t); m && m != window.get()) other = m;
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
  ASSERT_TRUE(drawn(*window) && drawn(*other));
  // The baseline with the edges switched off; without it the blue counted after the press could
  // have been there before.
  EXPECT_EQ(count_color(picture(*window->widget()), Qt::blue), 0);
  EXPECT_EQ(count_color(picture(*other->widget()), Qt::blue), 0);

  QTest::mouseClick(window->edges_button(), Qt::LeftButton);
  EXPECT_TRUE(show_edges);
  EXPECT_TRUE(window->edges_button()->isChecked());
  EXPECT_FALSE(other->edges_button()->isChecked());  // each window keeps its buttons
  ASSERT_TRUE(drawn(*window) && drawn(*other));
  // The segment is 1 unit long and the first window shows 2 units from bottom to top, so the line
  // is about half the widget's height in pixels, well above 50.
  EXPECT_GT(count_color(picture(*window->widget()), Qt::blue), 50);
  EXPECT_GT(count_color(picture(*other->widget()), Qt::blue), 50);

  // Pressed in the second window this time, to show that the flags travel in both directions.
  QTest::mouseClick(other->vertices_button(), Qt::LeftButton);
  EXPECT_TRUE(show_vertices);
  ASSERT_TRUE(drawn(*window) && drawn(*other));
  EXPECT_GT(count_color(picture(*window->widget()), Qt::red), 10);
  EXPECT_GT(count_color(picture(*other->widget()), Qt::red), 10);
}

TEST_F(Shell, HowToOpensTheHelpPages) {
  const QString cwd = QDir::currentPath();
  // The help pages are found relative to the working directory, so it is moved to the program's
  // folder for the opening and put back right after. EveryHelpLinkOpensItsPage stays in that
  // folder until its end, because it goes on loading pages.
  QDir::setCurrent(QStringLiteral(VESK_APP_DIR));
  menu_entry(*window, "&Help", "How To")->trigger();
  QDir::setCurrent(cwd);
  VESK::Qt_help_window* help = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<VESK::Qt_help_window*>(t)) help = h;
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->objectName(), QStringLiteral("help viewer"));
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Demo HowTo"));
  EXPECT_EQ(help->size(), QSize(400, 400));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Envelopes")))
      << help->browser()->toPlainText().toStdString();
  help->close();
}

// Every link of every page beside the program, followed by a click on it,
// opens the page it names; "Backward" returns to the page of the link, and
// "&Home" and the path box reach their pages too.
TEST_F(Shell, EveryHelpLinkOpensItsPage) {
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(QStringLiteral(VESK_APP_DIR));
  menu_entry(*window, "&Help", "How To")->trigger();
  VESK::Qt_help_window* help = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<VESK::Qt_help_window*>(t)) help = h;
  ASSERT_NE(help, nullptr);
  QTextBrowser* browser = help->browser();
  const QDir pages(QStringLiteral(VESK_APP_DIR "/help"));
  // Reads the title straight from the file on disk, independently of the browser. A file that
  // cannot be opened or has no title gives an empty string, so callers must not take two equal
  // empty titles for a match.
  auto title_of = [&](const QString& name) {
    QFile f(pages.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    const QRegularExpressionMatch m =
        QRegularExpression("<title>(.*)</title>").match(QString::fromUtf8(f.readAll()));
    return m.captured(1).toStdString();
  };
  auto shown = [&] { return browser->documentTitle().toStdString(); };
  EXPECT_EQ(shown(), title_of("index.html"));

  for (const QString& page : pages.entryList({QStringLiteral("*.html")})) {
    // Emitting the signal of the path box has the effect of a user choosing that entry.
    emit help->path_combo()->textActivated("help/" + page);
    ASSERT_EQ(shown(), title_of(page)) << page.toStdString();
    // The links are gathered before the first click, because a click replaces the document and
    // would invalidate the block and fragment iterators. Plain positions survive that, and they
    // are valid again once the page is back.
    std::vector<std::pair<int, QString>> links;  // a position inside, the target
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().isAnchor())
          links.emplace_back(f.position() + f.length() / 2, f.charFormat().anchorHref());
      }
    EXPECT_FALSE(links.empty()) << page.toStdString() << " has no link";
    for (const auto& [position, target] : links) {
      const std::string where = page.toStdString() + " -> " + target.toStdString();
      // Made anew for each link, since the document has been reloaded in between.
      QTextCursor at(browser->document());
      at.setPosition(position);
      // The rectangle is in viewport coordinates and the viewport is the widget that receives the
      // mouse, so the click goes there and not to the browser itself.
      QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(at).center());
      // Guards the comparison after it: a link to a page that does not exist gives an empty title,
      // which could equal the title of an empty browser.
      EXPECT_FALSE(title_of(target).empty()) << where;
      EXPECT_EQ(shown(), title_of(target)) << where;
      // Needed by the loop as well as tested by it, because the positions still to be clicked
      // belong to this page.
      browser->backward();
      EXPECT_EQ(shown(), title_of(page)) << where;
    }
  }
  browser->home();
  EXPECT_EQ(shown(), title_of("index.html"));
  help->close();
  QDir::setCurrent(cwd);
}

TEST_F(Shell, AboutBoxesCarryTheApplicationTitle) {
  const auto about = closing_boxes([&] { menu_entry(*window, "&Help", "&About")->trigger(); });
  ASSERT_EQ(about.size(), 1u);
  EXPECT_EQ(about[0].title, application_title);
  EXPECT_EQ(about[0].text, QStringLiteral("This is a demo for 3D envelopes of surfaces\n"));
  const auto qt = closing_boxes([&] { menu_entry(*window, "&Help", "About &Qt")->trigger(); });
  ASSERT_EQ(qt.size(), 1u);
  // The text of this box is Qt's own and changes with its version, so only the title is compared.
  EXPECT_EQ(qt[0].title, application_title);
}

// The printed page carries the picture of the diagram layer: a face with a
// hole and a face inside it keep their colours and the hole stays open.
TEST_F(Shell, PrintWritesThePicture) {
  const QString pdf = dir->filePath(QStringLiteral("picture.pdf"));
  // Sends the output to a PDF file in the test's directory, where it can be rendered and its
  // pixels counted.
  window->widget()->set_printer_setup([&pdf](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    return true;
  });
  const VESK::Color rose(200, 40, 90), sky(150, 120, 250);
  auto d = std::make_unique<Stub_diagram>();
  d->v = 12, d->h = 24, d->f = 4;
  // The corners of a square around the origin with half-side r, counter-clockwise: square(0.3)
  // runs from -0.3 to 0.3 and has the area 0.36.
  const auto square = [](double r) {
    return Polygon{Double_point(-r, -r), Double_point(r, -r), Double_point(r, r), Double_point(-r, r)};
  };
  d->faces = {{rose, {square(0.9)}, {square(0.6)}}, {sky, {square(0.3)}, {}}};
  triangles_diagram = std::move(d);
  menu_entry(*window, "&File", "Print")->trigger();
  ASSERT_GT(QFileInfo(pdf).size(), 0);

  // Placed after the check of the file's size, so that part of the test still counts on a machine
  // without the tool.
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "pdftoppm is missing: the page's pixels are not checked";
  QProcess render;
  // One pixel per point at 72 dpi. With -singlefile the tool adds no page number, so the output is
  // page.png, the name loaded below.
  render.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                QStringLiteral("-singlefile"), pdf, dir->filePath(QStringLiteral("page"))});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QImage page(dir->filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  // rendered colours may differ by a unit of rounding
  const auto count_near = [&page](QColor c) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor p = page.pixelColor(x, y);
        if (std::abs(p.red() - c.red()) <= 2 && std::abs(p.green() - c.green()) <= 2 &&
            std::abs(p.blue() - c.blue()) <= 2)
          ++n;
      }
    return n;
  };
  const int sky_pixels = count_near(qcolor(sky)), rose_pixels = count_near(qcolor(rose));
  EXPECT_GT(sky_pixels, 100);
  // the ring between 0.6 and 0.9 has 5 times the inner square's area; with
  // the hole covered, rose would have 8 times
  EXPECT_GT(rose_pixels, 4 * sky_pixels);
  // Together with the lower bound this brackets the expected ratio of 5 and shuts out the 8 of a
  // covered hole, leaving room for pixels blended along the borders.
  EXPECT_LT(rose_pixels, 6 * sky_pixels);
  // The open ring between 0.3 and 0.6 alone has (0.36 - 0.09) / 0.09 = 3 times the inner square's
  // area, so black must outnumber sky if the hole is not painted over.
  EXPECT_GT(count_near(Qt::black), sky_pixels);
}

// Closing the first window ends the event loop even with others open;
// closing another window does not.
TEST_F(Shell, ClosingTheFirstWindowEndsTheEventLoop) {
  menu_entry(*window, "&File", "New &Window")->trigger();
  MyWindow* other = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MyWindow*>(t); m && m != window.get()) other = m;
  ASSERT_NE(other, nullptr);
  const bool quit_on_last = QApplication::quitOnLastWindowClosed();
  // With this setting on, Qt would end the loop by itself when the second of the two windows
  // closes, and the test would pass even if closing the first window did nothing. It belongs to
  // the whole application, so the old value is saved and restored after the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  bool other_closed_first = false;
  // Both timers fire only inside exec(), this one first. The result is kept in a local, so the
  // closed window need not be touched after the loop.
  QTimer::singleShot(50, other, [&] {
    menu_entry(*other, "&File", "&Close")->trigger();
    other_closed_first = !other->isVisible();
  });
  // Runs 150 ms after the other window was closed; that it runs at all shows the loop outlived
  // that close.
  QTimer::singleShot(200, window.get(), [&] {
    EXPECT_TRUE(window->isVisible());  // the loop still runs
    menu_entry(*window, "&File", "&Close")->trigger();
  });
  QTimer guard;  // ends a loop that the close failed to end, as a failure
  bool guard_fired = false;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guard_fired = true;
    QCoreApplication::quit();
  });
  // Ten seconds, far beyond the 200 ms at which the first window closes, so a slow machine does
  // not set it off.
  guard.start(10000);
  QApplication::exec();
  QApplication::setQuitOnLastWindowClosed(quit_on_last);
  EXPECT_TRUE(other_closed_first);
  EXPECT_FALSE(guard_fired);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace app_test
