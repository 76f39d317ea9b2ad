#pragma once
// A small rich-text help browser over local HTML pages: File (print, close)
// and Go (back, forth, home) menus, a toolbar with the same steps and an
// editable combo box of paths. At construction it reads the paths visited
// earlier from "$HOME/.history" (a QDataStream of one QStringList; read, never
// written) and keeps the last 20. Closing the window deletes it.

#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <QUrl>

#include "Qt_printer_setup.h"

class QAction;
class QComboBox;
class QIODevice;
class QTextBrowser;

namespace VESK {

class Qt_help_window : public QMainWindow {
  Q_OBJECT

 public:
  Qt_help_window(const QString& home, const QString& path, QWidget* parent = nullptr,
                 const char* name = nullptr);

  QTextBrowser* browser() const { return browser_; }
  QComboBox* path_combo() const { return path_combo_; }
  const QStringList& history() const { return history_; }
  void set_printer_setup(Printer_setup setup) { printer_setup_ = std::move(setup); }

  // Reads the string list of a history file. The file is outside input: a
  // count or length it cannot hold, a stream error or a malformed string gives
  // an empty list; nothing is ever allocated by a count read from it. Keeps
  // the last keep entries.
  static QStringList read_history(QIODevice& file, int keep = 20);

 public slots:
  void print();

 private slots:
  void setBackwardAvailable(bool on);
  void setForwardAvailable(bool on);
  void pathSelected(const QString& path);
  void histChosen(int id);

 private:
  // A relative page path found in the search path, as an absolute file URL.
  QUrl page_url(const QString& path) const;

  QTextBrowser* browser_ = nullptr;
  QComboBox* path_combo_ = nullptr;
  QAction* backward_item_ = nullptr;
  QAction* forward_item_ = nullptr;
  QStringList history_;
  QMap<int, QString> menu_paths_;
  Printer_setup printer_setup_ = run_print_dialog;
};

}  // namespace VESK
