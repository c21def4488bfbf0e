#pragma once
#include <QImage>

#include <map>
#include <vector>

// The pictures of a document, scaled to whole printer dots so that no viewer or driver
// smooths them, and held while the document is open: a PDF file holds an image once however
// often it is drawn, so a picture painted again at the same size is given as the image it
// was before, and a picture that shows a held one with one of its colours changed is given
// as the held one with that colour transparent, over a dot of the new colour.
class PictureDots {
public:
    // A picture as it is drawn into its place: `under` (empty, or one dot of the colour
    // that shows through) stretched over the whole place, then `dots` over it.
    struct Layers {
        QImage under;
        QImage dots;
    };
    // The picture at `size` in dots. A picture in changed colours comes in layers only
    // where `layered` (for a document file; a picture on a page image is its own dots).
    Layers inDots(const QImage& picture, const QSize& size, bool layered);
    // The document ended: nothing is held.
    void clear();

private:
    struct Held {
        QImage picture;
        QImage dots;
        std::map<QRgb, QImage> without;   // the dots with that colour made transparent
    };
    Layers recoloured(Held& held, QRgb from, QRgb to);
    void hold(const QImage& picture, const QImage& dots);

    std::vector<Held> held_;   // the latest last
    std::map<QRgb, QImage> fills_;
};
