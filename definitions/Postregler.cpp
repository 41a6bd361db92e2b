#include "definitions/Postregler.h"

int AntalPosterIFil(const QString& fil, const Postbuffert& buffert)
{
    const Postfil f(fil, buffert.längd());
    return f.antal();
}

int LäsAllaPoster(const QString& fil, Postbuffert& buffert,
                  const std::function<void(int, const Postbuffert&)>& varjePost)
{
    Postfil f(fil, buffert.längd());
    const int antal = f.antal();
    for (int nr = 1; nr <= antal; ++nr) {
        f.läs(nr, buffert);
        if (varjePost) varjePost(nr, buffert);
    }
    return antal;
}

void LäsEnPost(const QString& fil, Postbuffert& buffert, int nr)
{
    // A record that is not there (another copy of the program shortened the
    // file) reads as blanks, but the line end that the start gave the buffer
    // stays: every record written from it still ends in CR LF.
    const QByteArray radSlut = buffert.bytes().right(2);
    Postfil f(fil, buffert.längd());
    f.läs(nr, buffert);
    if (nr < 1 || nr > f.antal()) buffert.bytes().replace(buffert.längd() - 2, 2, radSlut);
}

void SkrivPost(const QString& fil, const Postbuffert& buffert, int nr)
{
    Postfil f(fil, buffert.längd());
    f.skriv(nr, buffert);
}

int LäggTillPost(const QString& fil, const Postbuffert& buffert)
{
    Postfil f(fil, buffert.längd());
    return f.läggTill(buffert);
}

int TaBortPosterIFil(const QString& fil, Postbuffert& buffert,
                     const std::function<bool(int, const Postbuffert&)>& behåll,
                     const std::function<void(int, const Postbuffert&)>& behållen)
{
    int borttagna = 0;
    TaBortPoster(
        fil, buffert,
        [&](int nr, const Postbuffert& post) {
            const bool kvar = behåll(nr, post);
            if (!kvar) ++borttagna;
            return kvar;
        },
        behållen);
    return borttagna;
}
