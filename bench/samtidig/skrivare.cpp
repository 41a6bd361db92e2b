// nelvind-other-writer DB [INTERVAL_MS]: another writer of a company database,
// as the business system is while an import runs. Every INTERVAL_MS (default
// 20) it makes one short change in a transaction of its own, through this
// system's database layer (so it waits for the lock, and takes its turn, as
// the system's own programs do), and measures how long the change took from
// its begin to its commit. It stops at the end of its standard input and
// prints how long it ran, the number of changes, the median, 90th percentile
// and longest wait in milliseconds, and how many changes waited longer than
// 50 ms.

#include "platform/db/Databas.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

bool kör(sqlite3* d, const char* sql)
{
    char* fel = nullptr;
    if (sqlite3_exec(d, sql, nullptr, nullptr, &fel) == SQLITE_OK) return true;
    std::fprintf(stderr, "%s: %s\n", sql, fel ? fel : "?");
    sqlite3_free(fel);
    return false;
}

double percentil(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: nelvind-other-writer DB [INTERVAL_MS]\n");
        return 2;
    }
    const int intervall = argc > 2 ? std::atoi(argv[2]) : 20;
    {
        // The writer's own table, made before the measuring starts.
        sqlite3* d = nullptr;
        if (sqlite3_open_v2(argv[1], &d, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[1], sqlite3_errmsg(d));
            sqlite3_close(d);
            return 1;
        }
        sqlite3_busy_timeout(d, 60000);
        const bool gjord = kör(d, "CREATE TABLE IF NOT EXISTS NvAnnanSkrivare (n INTEGER)") &&
                           kör(d, "INSERT INTO NvAnnanSkrivare SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM NvAnnanSkrivare)");
        sqlite3_close(d);
        if (!gjord) return 1;
    }
    // It waits as long as it must.
    db::VidLåstDatabas = [](int) { return true; };
    std::unique_ptr<db::Databas> d;
    try {
        d = db::öppnaSQLite(QString::fromLocal8Bit(argv[1]));
    } catch (const db::Fel& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.text()));
        return 1;
    }

    // The end of standard input ends the loop.
    std::atomic<bool> slut{false};
    std::thread läsare([&slut] {
        while (std::getchar() != EOF) {
        }
        slut = true;
    });

    using klocka = std::chrono::steady_clock;
    std::vector<double> väntan;
    const auto början = klocka::now();
    auto nästa = början;
    while (!slut) {
        const auto start = klocka::now();
        try {
            d->beginTrans();
            d->execute(QStringLiteral("UPDATE NvAnnanSkrivare SET n = n + 1"));
            d->commitTrans();
        } catch (const db::Fel& f) {
            std::fprintf(stderr, "%s\n", qPrintable(f.text()));
            return 1;
        }
        väntan.push_back(std::chrono::duration<double, std::milli>(klocka::now() - start).count());
        nästa += std::chrono::milliseconds(intervall);
        const auto nu = klocka::now();
        if (nästa < nu) nästa = nu;
        std::this_thread::sleep_until(nästa);
    }
    läsare.join();
    d->close();
    const double sekunder = std::chrono::duration<double>(klocka::now() - början).count();
    const auto långa = std::count_if(väntan.begin(), väntan.end(), [](double v) { return v > 50; });
    std::printf("seconds=%.1f changes=%zu median_ms=%.2f p90_ms=%.2f max_ms=%.2f over_50ms=%td\n", sekunder,
                väntan.size(), percentil(väntan, 0.5), percentil(väntan, 0.9),
                väntan.empty() ? 0.0 : *std::max_element(väntan.begin(), väntan.end()), långa);
    return 0;
}
