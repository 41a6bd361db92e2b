#include "kobrax/lib/Finfopost.h"

#include "platform/Teckentabell.h"

namespace {

void lägg(QByteArray& post, int från, int bredd, const QString& text, bool höger = false)
{
    QByteArray b = TillAnsi(text).left(bredd);
    if (höger) b = QByteArray(bredd - b.size(), ' ') + b;
    post.replace(från - 1, b.size(), b);
}

}  // namespace

QByteArray FINFOPostOem(const FINFOPost& p)
{
    QByteArray post(555, ' ');
    lägg(post, 1, 10, p.levKod);
    lägg(post, 11, 18, p.levArtikelnr);
    lägg(post, 29, 18, p.produktnr);
    lägg(post, 65, 6, p.micronic);
    lägg(post, 71, 15, p.ean);
    lägg(post, 116, 35, p.benämning);
    lägg(post, 246, 8, p.listpris, true);
    lägg(post, 254, 3, p.enhet);
    lägg(post, 264, 8, p.datum);
    lägg(post, 296, 11, p.antal, true);
    lägg(post, 307, 3, p.rubrik);
    lägg(post, 329, 8, p.utpris, true);
    return AnsiTillOem(post);
}
