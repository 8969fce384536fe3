#pragma once
// What the report preview shows on the screen: its current page as the user
// sees it at a chosen zoom, and the pixels of one box of that page.
#include "U_Preview.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QRectF>
#include <QScrollArea>

#include <cstdlib>

// Chooses a zoom as the user does in the preview's zoom box.
inline void ChooseZoom(TF_Preview& p, const QString& zoom)
{
    const int i = p.AdrockComboBox1->findText(zoom);
    p.AdrockComboBox1->setCurrentIndex(i);
    emit p.AdrockComboBox1->activated(i);
    QApplication::processEvents();
}

// The preview's drawing of its current page, the paper's top left corner and
// its scale (pixels per millimetre).
struct PaginaNaTela {
    QImage imagem;
    QPoint papel;
    double pxPorMm = 1;

    // How many pixels of a box of the paper (millimetres) are within `tolerancia`
    // of a colour in each channel.
    int PixelsDaCor(const QRectF& mm, const QColor& cor, int tolerancia = 60) const
    {
        const QRect caixa = QRectF(papel.x() + mm.left() * pxPorMm, papel.y() + mm.top() * pxPorMm, mm.width() * pxPorMm,
                                   mm.height() * pxPorMm)
                                .toAlignedRect()
                                .intersected(imagem.rect());
        int n = 0;
        for (int y = caixa.top(); y <= caixa.bottom(); ++y)
            for (int x = caixa.left(); x <= caixa.right(); ++x) {
                const QColor c = imagem.pixelColor(x, y);
                if (std::abs(c.red() - cor.red()) <= tolerancia && std::abs(c.green() - cor.green()) <= tolerancia &&
                    std::abs(c.blue() - cor.blue()) <= tolerancia)
                    ++n;
            }
        return n;
    }
};

inline PaginaNaTela PaginaMostrada(TF_Preview& p)
{
    PaginaNaTela pagina;
    QWidget* vista = p.ppViewer1->widget();
    pagina.imagem = vista->grab().toImage().convertToFormat(QImage::Format_RGB32);
    pagina.pxPorMm = p.Zoom();
    // the paper is the first pixel of the paper's colour down the diagonal from
    // the view's corner (the view around it has the darker background)
    const QColor papel = vista->palette().color(QPalette::Base);
    for (int i = 0; i < std::min(pagina.imagem.width(), pagina.imagem.height()); ++i)
        if (pagina.imagem.pixelColor(i, i) == papel) {
            pagina.papel = QPoint(i, i);
            break;
        }
    return pagina;
}
