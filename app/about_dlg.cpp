/*
 * Builds a fixed-size About window whose layout is given in dialog units derived from its font,
 * then paints a header picture strip above the controls. The constructor computes headerHeight_,
 * which paintEvent uses to size the header and draw a faint line under it. The product line, the
 * read-only notice and the OK button all sit below that line.
 */
#include "app/about_dlg.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/artwork.h"
#include "app/dialog_units.h"
#include "app/ui_services.h"

namespace malvo {

namespace {

constexpr const char* kNotice =
    "Malvo PDF To Word turns PDF files into editable RTF and Word documents "
    "that keep the page layout: text with its fonts, columns, tables, drawings "
    "and pictures.\n\n"
    "Version 3.0.0\n\n"
    "This program is free software: you can redistribute it and/or modify it "
    "under the terms of the GNU General Public License as published by the Free "
    "Software Foundation, either version 3 of the License, or (at your option) "
    "any later version. It comes with ABSOLUTELY NO WARRANTY.\n\n"
    "It uses Poppler to read PDF files, Ghostscript to render pictures, "
    "LibreOffice to write Word documents, and Qt.";

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Malvo PDF To Word 3.0"));
  CDialogUnits du(font());
  // The header is 40 dialog units high, and the product line starts at 46, leaving 6 units between
  // the separator line and the text.
  headerHeight_ = du.Y(40);
  auto* product = new QLabel(QString::fromLatin1(kProductTitle), this);
  QFont bold = product->font();
  bold.setBold(true);
  // The product line is drawn bold, at 1.2 times the dialog font's point size.
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  product->setFont(bold);
  product->setGeometry(du.Rect(10, 46, 240, 12));
  auto* notice = new QPlainTextEdit(QString::fromLatin1(kNotice), this);
  notice->setReadOnly(true);
  notice->setAccessibleName(QStringLiteral("Notice"));
  notice->setGeometry(du.Rect(10, 62, 240, 92));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  ok->setGeometry(du.Rect(200, 160, 50, 14));
  connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);
  // 182 units high: the OK button ends at 160 + 14 = 174, which leaves an 8-unit bottom margin.
  // 260 units wide gives the 240-unit notice 10 units on each side.
  setFixedSize(du.Size(260, 182));
  ok->setFocus();
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The header and line are painted before the base class paints, and the child widgets draw over
  // the dialog afterwards.
  PaintHeader(painter, QRect(0, 0, width(), headerHeight_), devicePixelRatioF(), font());
  // An alpha of 60 out of 255 makes a faint dark line along the header's bottom edge.
  painter.setPen(QColor(0, 0, 0, 60));
  painter.drawLine(0, headerHeight_, width(), headerHeight_);
  QDialog::paintEvent(event);
}

}  // namespace malvo
