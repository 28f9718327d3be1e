// Dragging a frameless window by a press on a control that lets the window
// be moved (a GroupBox or a Label): the window manager moves it when it can;
// without one the window follows the pointer until the button is released.
#pragma once

class QMouseEvent;
class QWidget;

namespace rt::controls {

// Call from the control's press handler with the left-button press.
void start_window_drag(QWidget& source, const QMouseEvent& press);

}  // namespace rt::controls
