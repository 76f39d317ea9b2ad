#pragma once
// The start-up of the program's first window, after the QApplication exists:
// it becomes the window whose closing ends the event loop, gets its caption,
// mouse tracking and icon, and is shown; then the state counter is set to -1
// (so that the window's first timer tick draws) and the show flags to
// vertices off, edges off, faces on.

class MyWindow;

void start_main_window(MyWindow& window);
