/*
 * Handles the records of NELVIND.TXT through AktNelvindPost with the shared operations of
 * Postregler, and hides that the company database name is split over two fields that do not
 * adjoin.
 */
#include "definitions/NelvindPost.h"

#include "definitions/Postregler.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "platform/db/Databas.h"  // Globala.h holds a unique_ptr of db::Databas

QString FöretagsDbNamn(const Postbuffert& post)
{
    // The raw fields are joined before trimming, because a blank may fall at the seam: "Data
    // Företag 2" splits after 12 characters, and trimming each part would give "Data Företag2".
    return TrimBlanka(post.råFält(NelvindPost::FöretagsDbDel1) + post.råFält(NelvindPost::FöretagsDbDel2));
}

void SättFöretagsDbNamn(Postbuffert& post, const QString& namn)
{
    post.sättFält(NelvindPost::FöretagsDbDel1, namn.left(NelvindPost::FöretagsDbDel1.bredd));
    // For a short name mid gives an empty text, which clears the tail of a longer name left in the
    // buffer.
    post.sättFält(NelvindPost::FöretagsDbDel2, namn.mid(NelvindPost::FöretagsDbDel1.bredd));
}

int AntalNelvindPoster()
{
    return AntalPosterIFil(NelvindPost::Fil, AktNelvindPost);
}

int LäsAllaNelvindPoster(const std::function<void(int, const Postbuffert&)>& varjePost)
{
    return LäsAllaPoster(NelvindPost::Fil, AktNelvindPost, varjePost);
}

void LäsNelvindPost(int nr)
{
    LäsEnPost(NelvindPost::Fil, AktNelvindPost, nr);
}

void SkrivNelvindPost(int nr)
{
    SkrivPost(NelvindPost::Fil, AktNelvindPost, nr);
}

int LäggTillNelvindPost()
{
    return LäggTillPost(NelvindPost::Fil, AktNelvindPost);
}

int TaBortNelvindPoster(const QString& namn)
{
    return TaBortPosterIFil(NelvindPost::Fil, AktNelvindPost,
                            [&namn](int, const Postbuffert& post) { return post.fält(NelvindPost::DefNamn) != namn; });
}
