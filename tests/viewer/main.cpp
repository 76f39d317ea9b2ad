// Runs the viewer's tests inside one QApplication on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // the viewer's event signals carry event pointers
  qRegisterMetaType<QEvent*>();
  qRegisterMetaType<QMouseEvent*>();
  qRegisterMetaType<QKeyEvent*>();
  qRegisterMetaType<QWheelEvent*>();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
