#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace merrow {

/// The four ports P0 to P3 as eight lamps each, bit 7 on the left, with
/// the bit numbers over them: a lit lamp is a pin at 1. A pin that the
/// outside pulls low (a pressed button) has a ring round its lamp; a click
/// on a lamp asks to pull that pin low, or to let it go again. From the
/// keyboard, the arrow keys move a frame from lamp to lamp and Space
/// stands for the click; each lamp's tooltip names its pin ("P1.3").
class PortLamps : public QWidget {
 public:
  /// Told of a click on pin `bit` of port `port`.
  using PinClicked = std::function<void(int port, int bit)>;

  explicit PortLamps(QWidget* parent);

  void OnPinClicked(PinClicked clicked) { clicked_ = std::move(clicked); }
  /// Shows the pins' levels, each port's nothing where it is not known.
  void ShowLevels(const std::array<std::optional<std::uint8_t>, 4>& levels);
  /// Shows which pins the outside pulls low: a 0 bit is pulled.
  void ShowOutside(const std::array<std::uint8_t, 4>& outside);
  const std::array<std::optional<std::uint8_t>, 4>& Levels() const { return levels_; }

  /// Where the lamp of `bit` of `port` is drawn (tests click it there).
  QRect LampRect(int port, int bit) const;
  QSize sizeHint() const override;
  /// The tooltip over `point`: the pin there and what its lamp says;
  /// nothing between the lamps.
  QString ToolTipAt(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::array<std::optional<std::uint8_t>, 4> levels_{};
  std::array<std::uint8_t, 4> outside_{0xFF, 0xFF, 0xFF, 0xFF};
  PinClicked clicked_;
  /// The pin the keyboard stands at (framed while the lamps have the focus).
  int current_port_ = 0;
  int current_bit_ = 7;

  /// The pin whose lamp is at `point`: port * 8 + bit, or -1.
  int PinAt(QPoint point) const;
};

}  // namespace merrow
