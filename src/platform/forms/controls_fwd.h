#pragma once

// The control classes of controls.h, declared: enough for a window's header that holds its
// controls as pointers. Its source includes controls.h.

namespace ovane::forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Gauge;
class Label;
class Line;
class OptionButton;
class PictureBox;
class Slider;
class TabControl;
class TextBox;
} // namespace ovane::forms
