/*
 * Binds the shared record operations of Postregler to PRISLEV.TXT and AktLevListPost: a read
 * leaves its record in that buffer, and a write or append sends what the buffer holds at the
 * moment of the call.
 */
#include "definitions/LevListPost.h"

#include "definitions/Postregler.h"
#include "foundation/Globala.h"
#include "platform/db/Databas.h"  // Globala.h holds a unique_ptr of db::Databas

int AntalLevListPoster()
{
    return AntalPosterIFil(LevListPost::Fil, AktLevListPost);
}

int LäsAllaLevListPoster(const std::function<void(int, const Postbuffert&)>& varjePost)
{
    return LäsAllaPoster(LevListPost::Fil, AktLevListPost, varjePost);
}

void LäsLevListPost(int nr)
{
    LäsEnPost(LevListPost::Fil, AktLevListPost, nr);
}

void SkrivLevListPost(int nr)
{
    SkrivPost(LevListPost::Fil, AktLevListPost, nr);
}

int LäggTillLevListPost()
{
    return LäggTillPost(LevListPost::Fil, AktLevListPost);
}

void TaBortLevListPost(int nr)
{
    // The predicate tells which records to keep: with nr 3, record 3 alone fails it and old record
    // 4 becomes 3.
    TaBortPosterIFil(LevListPost::Fil, AktLevListPost, [nr](int n, const Postbuffert&) { return n != nr; });
}
