#pragma once
// The page every PDF of the server's documents is laid out on.
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace dealer {

// A4, 96 dots per inch (the painter's units are screen pixels), 12 mm margins, the server as creator.
inline void belgeSayfasi(QPdfWriter& pdf, const QString& baslik)
{
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setCreator(QStringLiteral("mivo-server"));
    pdf.setTitle(baslik);
}

} // namespace dealer
