#include "Qt_help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtEndian>

#include <deque>
#include <memory>

#include "icons/back_16.xpm"
#include "icons/forward_16.xpm"
#include "icons/home_16.xpm"

namespace VESK {

namespace {

// Big-endian 32-bit word, as QDataStream writes it by default.
bool read_u32(QIODevice& in, quint32& v) {
  uchar b[4];
  if (in.read(reinterpret_cast<char*>(b), 4) != 4) return false;
  v = qFromBigEndian<quint32>(b);
  return true;
}

}  // namespace

// The format is QDataStream's for a QStringList: a count, then per string its
// length in bytes (0xffffffff for a null string) and its UTF-16 code units,
// all big-endian.
QStringList Qt_help_window::read_history(QIODevice& in, int keep) {
  const qint64 size = in.size() - in.pos();
  quint32 count = 0;
  if (!read_u32(in, count)) return {};
  // Each string takes at least its 4-byte length.
  if (count > (size - 4) / 4) return {};
  std::deque<QString> kept;
  for (quint32 i = 0; i < count; ++i) {
    quint32 bytes = 0;
    if (!read_u32(in, bytes)) return {};
    QString s;
    if (bytes != 0xffffffffu) {
      if (bytes % 2 != 0 || bytes > in.bytesAvailable()) return {};
      const QByteArray raw = in.read(bytes);
      if (raw.size() != qsizetype(bytes)) return {};
      s.resize(bytes / 2);
      for (qsizetype k = 0; k < s.size(); ++k)
        s[k] = QChar(qFromBigEndian<quint16>(raw.constData() + 2 * k));
    }
    kept.push_back(std::move(s));
    if (kept.size() > std::size_t(keep)) kept.pop_front();
  }
  return QStringList(kept.begin(), kept.end());
}

Qt_help_window::Qt_help_window(const QString& home, const QString& path, QWidget* parent,
                               const char* name)
    : QMainWindow(parent) {
  if (name) setObjectName(QString::fromUtf8(name));
  setAttribute(Qt::WA_DeleteOnClose);

  // Only a regular file is read: a pipe or device in its place would block or
  // never end.
  const QString history_path = QDir::homePath() + QStringLiteral("/.history");
  if (QFileInfo(history_path).isFile()) {
    QFile file(history_path);
    if (file.open(QIODevice::ReadOnly)) history_ = read_history(file);
  }

  browser_ = new QTextBrowser(this);
  browser_->setSearchPaths(QStringList{path});
  setCentralWidget(browser_);
  if (!home.isEmpty()) browser_->setSource(page_url(home));
  connect(browser_, &QTextBrowser::highlighted, statusBar(),
          [bar = statusBar()](const QUrl& link) { bar->showMessage(link.toString()); });

  const QIcon back_icon{QPixmap(back_16_xpm)};
  const QIcon forward_icon{QPixmap(forward_16_xpm)};
  const QIcon home_icon{QPixmap(home_16_xpm)};

  QMenu* file_menu = menuBar()->addMenu(QStringLiteral("&File"));
  file_menu->addAction(QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                       &Qt_help_window::print);
  file_menu->addSeparator();
  file_menu->addAction(QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                       &QWidget::close);

  QMenu* go_menu = menuBar()->addMenu(QStringLiteral("&Go"));
  backward_item_ = go_menu->addAction(back_icon, QStringLiteral("&Backward"),
                                      QKeySequence(Qt::CTRL | Qt::Key_Left), browser_,
                                      &QTextBrowser::backward);
  forward_item_ = go_menu->addAction(forward_icon, QStringLiteral("&Forward"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Right), browser_,
                                     &QTextBrowser::forward);
  go_menu->addAction(home_icon, QStringLiteral("&Home"), browser_, &QTextBrowser::home);

  QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
  auto add_tool = [&](const QIcon& icon, const QString& label) {
    auto* b = new QToolButton(toolbar);
    b->setIcon(icon);
    b->setText(label);
    b->setToolTip(label);
    toolbar->addWidget(b);
    return b;
  };
  QToolButton* back_button = add_tool(back_icon, QStringLiteral("Backward"));
  QToolButton* forward_button = add_tool(forward_icon, QStringLiteral("Forward"));
  QToolButton* home_button = add_tool(home_icon, QStringLiteral("Home"));
  connect(back_button, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_button, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(home_button, &QToolButton::clicked, browser_, &QTextBrowser::home);
  connect(browser_, &QTextBrowser::backwardAvailable, back_button, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_button, &QToolButton::setEnabled);
  back_button->setEnabled(false);
  forward_button->setEnabled(false);
  toolbar->addSeparator();

  // The combo stretches over the rest of the toolbar.
  path_combo_ = new QComboBox(toolbar);
  path_combo_->setEditable(true);
  path_combo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(path_combo_, &QComboBox::textActivated, this, &Qt_help_window::pathSelected);
  toolbar->addWidget(path_combo_);
  path_combo_->insertItem(0, home);
}

void Qt_help_window::setBackwardAvailable(bool on) { backward_item_->setEnabled(on); }

void Qt_help_window::setForwardAvailable(bool on) { forward_item_->setEnabled(on); }

void Qt_help_window::pathSelected(const QString& path) { browser_->setSource(page_url(path)); }

void Qt_help_window::histChosen(int id) {
  const auto it = menu_paths_.constFind(id);
  if (it != menu_paths_.constEnd()) browser_->setSource(page_url(*it));
}

// The browser resolves a page's relative links against the page's own URL,
// and only a file URL has a folder to resolve them in: a bare relative path
// would send every link to the search path's top.
QUrl Qt_help_window::page_url(const QString& path) const {
  QUrl url(path);
  if (!url.isRelative() || url.path().isEmpty()) return url;
  QStringList folders = browser_->searchPaths();
  if (QDir::isAbsolutePath(url.path())) folders = QStringList{QString()};
  for (const QString& folder : folders) {
    const QFileInfo file(QDir(folder), url.path());
    if (!file.isFile()) continue;
    QUrl found = QUrl::fromLocalFile(file.absoluteFilePath());
    found.setFragment(url.fragment());
    return found;
  }
  return url;
}

// Pages of the body (one inch inside the paper's edges), each numbered at its
// bottom right, below the body.
void Qt_help_window::print() {
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setFullPage(true);
  if (!printer_setup_(printer, this)) return;

  QPainter p;
  if (!p.begin(&printer)) return;
  const int dpix = printer.logicalDpiX(), dpiy = printer.logicalDpiY();
  const int mx = dpix * 72 / 72, my = dpiy * 72 / 72;
  const QRect body(QPoint(mx, my), QPoint(printer.width() - mx - 1, printer.height() - my - 1));
  // A page too small for the margins has no body to fill: nothing is printed.
  if (body.width() <= 0 || body.height() <= 0) return;

  std::unique_ptr<QTextDocument> doc(browser_->document()->clone());
  doc->setDefaultFont(browser_->font());
  doc->setBaseUrl(browser_->source());
  doc->documentLayout()->setPaintDevice(&printer);
  doc->setPageSize(QSizeF(body.width(), body.height()));

  QRect view(body);
  int page = 1;
  for (;;) {
    p.save();
    p.setClipRect(body);
    p.translate(body.left(), body.top() - (view.top() - body.top()));
    doc->drawContents(&p, QRectF(0, view.top() - body.top(), body.width(), body.height()));
    p.restore();
    view.translate(0, body.height());
    const QString number = QString::number(page);
    p.drawText(body.right() - p.fontMetrics().horizontalAdvance(number),
               body.bottom() + p.fontMetrics().ascent() + 5, number);
    if (view.top() - body.top() >= doc->size().height()) break;
    printer.newPage();
    ++page;
  }
}

}  // namespace VESK
