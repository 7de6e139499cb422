/*
 * Keeps the status field read-only and out of Tab focus; a click still focuses it.
 */
#include "app/enable_edit.h"

namespace malvo {

CEnableEdit::CEnableEdit(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::ClickFocus);
}

}  // namespace malvo
