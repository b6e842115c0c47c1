// Exact plans of generated orders, kept as digests: every placement, remainder record,
// cut count, score and end mark of each plan goes into its digest, so any change to a plan
// shows here, ties included. A failure prints the digest the engine gives now.
#include "cutplan/engine.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

using namespace cutplan;

namespace {

// Running 64-bit digest of a plan: h starts at the offset basis, and each value is folded in one
// byte at a time.
struct Otisk {
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
    // Takes the eight bytes of v lowest first by shifting the value, not by reading memory, so the
    // digest is the same on hosts of either byte order.
    void pridej(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ULL;
        }
    }
    // Hashes the exact bit pattern of a double, copied with memcpy, so a change in the last bit of
    // an area or a sum changes the digest, and 0.0 and -0.0 give different digests.
    void pridej(double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        pridej(b);
    }
};

// Folds one finished run into a digest in a fixed order: sheet IDs, then every field of every
// piece, then the remainders that are not deleted, then the cut-count list, then the leftover
// count. The order of the pridej calls is part of every stored digest, so reordering or adding a
// field changes all 288 of them.
std::uint64_t otisk(const Optimalizator &o) {
    Otisk s;
    // Only the ID of each sheet is hashed, because the sheet sizes are input and are fixed by
    // zadani.
    for (const Tabule &t : o.tabule()) s.pridej(std::uint64_t(t.ID));
    for (const Deska &d : o.desky()) {
        s.pridej(std::uint64_t(d.ID));
        s.pridej(std::uint64_t(d.tabule));
        s.pridej(std::uint64_t(d.XD));
        s.pridej(std::uint64_t(d.YD));
        s.pridej(std::uint64_t(d.OTOC));
        // Index 0 and index 1 of each two-element array, both hashed, so a change on either axis
        // shows.
        for (int a = 0; a < 2; ++a) {
            s.pridej(d.plocha[a]);
            s.pridej(d.plochaBOV[a]);
            s.pridej(d.suma[a]);
            s.pridej(d.sumaBOV[a]);
        }
        s.pridej(std::uint64_t(d.PVT));
        s.pridej(std::uint64_t(d.PD));
    }
    for (const Zbytek &z : o.zbytky()) {
        if (z.smazan) continue;  // what the run writes
        s.pridej(std::uint64_t(z.druh));
        s.pridej(std::uint64_t(z.CT));
        s.pridej(std::uint64_t(z.Rada));
        s.pridej(std::uint64_t(z.cislo));
        for (int a = 0; a < 2; ++a) {
            s.pridej(std::uint64_t(z.sz[a]));
            s.pridej(std::uint64_t(z.at[a]));
        }
        s.pridej(std::uint64_t(z.ID));
        s.pridej(z.plocha);
        s.pridej(std::uint64_t(z.celkemY));
    }
    // The length goes in before the elements, so the boundary between the cut counts and the
    // leftover count that follows is part of the digest.
    s.pridej(std::uint64_t(o.pocetRezu().size()));
    for (long r : o.pocetRezu()) s.pridej(std::uint64_t(r));
    s.pridej(std::uint64_t(o.zbylyDesky()));
    return s.h;
}

// The orders are drawn from mt19937_64 by plain remainders, so they are the same with
// every standard library.
struct Zadani {
    // Sheets in the order the engine gets them: stock offcuts first, with the lowest CT numbers,
    // then full sheets.
    std::vector<Tabule> tabule;
    std::vector<Deska> desky;
    Nastaveni nas;
};

// Builds case i the same way every time, from seed 1000 + i. Bit 0 of i turns trimming on, bit 1
// turns grain on and bit 2 adds offcuts, and i/8%4 picks the piece family below 64. For example, i
// = 13 gives trim on, grain off (6%2 = 0), offcuts on (3%2 = 1) and family 1.
Zadani zadani(int i) {
    std::mt19937_64 g(1000 + i);
    // Draws a number from a to b inclusive as a + g() % (b - a + 1); cislo(0, 2) is g() % 3. Every
    // call uses up one output of g, so moving or adding a call changes every later draw and every
    // later digest.
    auto cislo = [&](int a, int b) { return a + int(g() % std::uint64_t(b - a + 1)); };
    Zadani z;
    z.nas.zarovnaniFormatu = i % 2 == 1;
    z.nas.formatOV = i / 2 % 2 == 1;
    const bool odrezky = i / 4 % 2 == 1;
    // 0 cabinets, 1 few sizes repeated, 2 all sizes different, 3 sizes on a 50 mm grid
    // (the cases from 64 on: more of 3 without kerf, where merges are the most frequent)
    const int druh = i < 64 ? i / 8 % 4 : 3;
    const int pocty[] = {4, 25, 70, 160, 320};
    // Below case 64 the count cycles through pocty: i = 0 gives index 3, so 160 pieces, and i = 1
    // gives index 0, so 4 pieces. From 64 on it is 20 + (i*37)%100: i = 64 gives 2368 % 100 = 68,
    // so 88 pieces.
    const int kusu = i < 64 ? pocty[(i * 7 + 3) % 5] : 20 + i * 37 % 100;
    const Len rezy[] = {0, 30, 40, 45};
    // Family 3 in cases 24–31 and 64–95 has no kerf, and cases 56–63 are family 3 with a kerf.
    // Every other case takes rezy[(i*5+1)%4]; for example, i = 2 gives index 3, so a kerf of 45.
    z.nas.sirkaRezu = druh == 3 && (i < 32 || i >= 64) ? 0 : rezy[(i * 5 + 1) % 4];
    // Cases 3, 10, 17, … set volbaSkladby to 1.
    if (i % 7 == 3) {
        z.nas.pouzitVolbuSkladby = true;
        z.nas.volbaSkladby = 1;
    }
    // One case in five, those with i%5 == 4, gets the sheet turned to 20700 × 28000.
    const Len sx = (i % 5 == 4 ? 20700 : 28000), sy = (i % 5 == 4 ? 28000 : 20700);
    int ct = 1;
    if (odrezky) {
        std::vector<std::pair<Len, Len>> odr;
        for (int j = cislo(1, 5); j > 0; --j) odr.push_back({cislo(5, 40) * 100, cislo(3, 20) * 100});
        std::stable_sort(odr.begin(), odr.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        for (auto [x, y] : odr) z.tabule.push_back({ct++, x, y, false});
    }
    // Five full sheets more than pieces, so the supply holds one sheet per piece with some to
    // spare.
    const int plnych = kusu + 5;
    for (int j = 0; j < plnych; ++j) z.tabule.push_back({ct++, sx, sy, false});
    // On plain material the && returns false without a draw, so no number is taken from g; turning
    // grain on therefore shifts all later draws too.
    auto ov = [&] { return z.nas.formatOV && cislo(0, 2) == 0; };
    int cDesky = 0;
    // Appends up to n copies of a piece under a new CDesky number and stops at kusu, so the piece
    // count is exact. cDesky is raised even when no copy fits.
    auto pridej = [&](Len x, Len y, bool o, int n) {
        Deska d;
        d.x = x;
        d.y = y;
        d.OV = o;
        d.CDesky = ++cDesky;
        for (int j = 0; j < n && int(z.desky.size()) < kusu; ++j) z.desky.push_back(d);
    };
    if (druh == 0) {
        while (int(z.desky.size()) < kusu) {
            // Numbering starts again for each generated group, so its four kinds are CDesky 1 to
            // 4.
            cDesky = 0;
            // Sizes are drawn on a 50 or 100 step and multiplied by 10 for Len. For example,
            // cislo(0, 14) = 4 gives w = 500. Then h = 2100 gives d = 580, and the four kinds are
            // 21000×5800 ×2, 4640×5800 ×2, 4640×5600 ×4 and 20960×2460 ×2.
            const int w = 300 + 50 * cislo(0, 14), h = cislo(0, 2) == 0 ? 720 : 2000 + 100 * cislo(0, 2);
            const int d = h > 1000 ? 580 : 300 + 260 * cislo(0, 1);
            const bool o = ov();
            pridej(Len(h) * 10, Len(d) * 10, o, 2);
            pridej(Len(w - 36) * 10, Len(d) * 10, o, 2);
            pridej(Len(w - 36) * 10, Len(d - 20) * 10, o, h > 1000 ? 4 : 1);
            // On grained material this kind is grained exactly when the other three of its group
            // are not.
            pridej(Len(h - 4) * 10, Len(w / 2 - 4) * 10, !o && z.nas.formatOV, 2);
        }
    } else if (druh == 1) {
        std::vector<Deska> vzory;
        for (int j = cislo(2, 9); j > 0; --j) {
            Deska d;
            const int tvar = cislo(0, 9);
            if (tvar == 0) {
                // As long as the sheet, less the kerf when the edges are trimmed; tvar 1 does the
                // same for the width.
                d.x = sx - (z.nas.zarovnaniFormatu ? z.nas.sirkaRezu : 0);
                d.y = cislo(1, 40) * 50;
            } else if (tvar == 1) {
                d.x = cislo(1, 60) * 50;
                d.y = sy - (z.nas.zarovnaniFormatu ? z.nas.sirkaRezu : 0);
            } else if (tvar == 2) {  // may not fit at all
                d.x = cislo(1, 320) * 100;
                d.y = cislo(1, 240) * 100;
            } else {
                d.x = cislo(10, 1200) * 10;
                d.y = cislo(10, 800) * 10;
            }
            d.OV = ov();
            vzory.push_back(d);
        }
        if (z.nas.formatOV) {  // a twin of opposite grain
            Deska t = vzory[cislo(0, int(vzory.size()) - 1)];
            t.OV = !t.OV;
            vzory.push_back(t);
        }
        while (int(z.desky.size()) < kusu) {
            const Deska &d = vzory[cislo(0, int(vzory.size()) - 1)];
            pridej(d.x, d.y, d.OV, 1);
        }
    } else if (druh == 2) {
        while (int(z.desky.size()) < kusu) pridej(Len(cislo(50, 1800)) * 10, Len(cislo(50, 900)) * 10, ov(), 1);
    } else {  // edges line up, so strip ends stack and are merged
        // Each size plus the kerf is a whole multiple of 500. With kerf 30, the widths are 470,
        // 970, … up to 11970.
        while (int(z.desky.size()) < kusu)
            pridej(Len(cislo(1, 24)) * 500 - z.nas.sirkaRezu, Len(cislo(1, 14)) * 500 - z.nas.sirkaRezu, ov(), 1);
    }
    return z;
}

// Cases 0–63 run through every mix of trim, grain, offcuts and family twice (2·2·2·4·2), and cases
// 64–95 are all family 3.
constexpr int kPripadu = 96;

// [case][row, column, combined]
const std::uint64_t kOtisky[kPripadu][3] = {
    {0x1d314518601b2f6dULL, 0x8e4c7dcf90f5d2ffULL, 0xfbf5bf3b9ae14d14ULL},
    {0xd3d101eb0f9f59f3ULL, 0xd7e09a8ba8b0e9c7ULL, 0x740428701c03a247ULL},
    {0x2cbb0dfacc138410ULL, 0x760a63b92c856bedULL, 0x5b939e01a2fb4fe7ULL},
    {0x9032939962d1c88dULL, 0xd9aeacca72b84f5aULL, 0x9bfe8fa18ec99670ULL},
    {0x0b3bf761eb04f960ULL, 0x5f7da8ea0611f202ULL, 0x18723a463005037bULL},
    {0x8d7b193f4be67171ULL, 0xbb32959c9dc8dd93ULL, 0xf1b23ca09e0598ccULL},
    {0x8269ebec3792896fULL, 0x910e889a592fe639ULL, 0x4735b85ffee379fdULL},
    {0x360b29b219a24588ULL, 0xe52f3e65a91f3479ULL, 0x37f8ac921f430912ULL},
    {0x1f6d58e0657087ecULL, 0xf27aa8208d4e4f00ULL, 0x3cb32124fb9e140bULL},
    {0x7b8d375a28575425ULL, 0x54ba505287d9aca3ULL, 0x26bf77ff9c6202eaULL},
    {0x6eecc772b2afa096ULL, 0x6c2a169d5b94894cULL, 0xd49a0b98eca79fa0ULL},
    {0x5c90cf969501abf3ULL, 0x6051b223f2c0bd0fULL, 0x6051b223f2c0bd0fULL},
    {0x4eae5197e43c40cfULL, 0x2e4e8e3d8a5b39c9ULL, 0x5eadfb6766527319ULL},
    {0xe1d6a619b3244b85ULL, 0x71a6b19e186491e6ULL, 0xb3c743e7ecca44b5ULL},
    {0x2ac87f86bafde270ULL, 0x8cd08b6badb19131ULL, 0xcdda8a0fce9af535ULL},
    {0x63951b803be03106ULL, 0x66c7c44cb02622dbULL, 0xce4c8d745987ed6aULL},
    {0xe60ecbcb4f22a278ULL, 0x546ad9e9c5c84b2dULL, 0x6d01afbc24617b9bULL},
    {0xf2f17d17dee4cc6dULL, 0xc9cfebc2f499b084ULL, 0xbdbcc20c3bef3f9bULL},
    {0x6fd7b144ea97991cULL, 0xaaae2c8962edcfa2ULL, 0x10a0da25d9959f6dULL},
    {0xcef180610e256bf6ULL, 0x97b584847d21b189ULL, 0x88401349a7faab61ULL},
    {0xdc1ba60454ebce35ULL, 0xb8c9dcded2719fd1ULL, 0xc87bb4c802a4e810ULL},
    {0x890431076bc50088ULL, 0xe237986302233532ULL, 0xba5c2cac4107dd7eULL},
    {0xda0d3c1706fdeaffULL, 0x4694c652deafa755ULL, 0x676821db29474906ULL},
    {0x8468a93ca927fe07ULL, 0x0444f780103353f5ULL, 0x19f061448d4f68bcULL},
    {0xf1e36ab139107a27ULL, 0x47fe1d8ee757797bULL, 0x1bbfbb6510097bdcULL},
    {0x4ab85259f12d061fULL, 0x773b4eb97a3d158fULL, 0x07720df27f3b6344ULL},
    {0xfeddc5720179be4fULL, 0x7646e304b71d969dULL, 0xd78c322c7baa2643ULL},
    {0x77fbb6e661d9e23aULL, 0x06632bab73aed39aULL, 0xbfc4e6ed81133e0dULL},
    {0x37981c1a7b642840ULL, 0x4db08d0b9f4694b0ULL, 0xa60ca5b8a00baa68ULL},
    {0x381dbdd5415b1c7aULL, 0x98a36c47ad9c6c42ULL, 0x77dde716355eabb4ULL},
    {0x313708f0f23f502fULL, 0x98d3c0316358db77ULL, 0x8ed11489d68d7b72ULL},
    {0xbf7f7d63b39a3b2fULL, 0x9157b01ba529d178ULL, 0xa0eba36365d29eaaULL},
    {0xa2cae17c372b03d3ULL, 0x93feba1cd6f5461aULL, 0x955f648ec3e0629dULL},
    {0xf57361de51473b36ULL, 0x8bbad2a6b41f4c91ULL, 0x1283b7c2dd7d4b8cULL},
    {0x828aa1bb0793bf29ULL, 0x14f3ed252a2c383dULL, 0x8d04122588d52e67ULL},
    {0x89efc4c093ce5b7bULL, 0x1a7bcfeacb110e22ULL, 0x5332e5212b3ed094ULL},
    {0x97b32ff4aa6f0a04ULL, 0xaed54b7136d3a701ULL, 0xede8700f00966840ULL},
    {0x5644fe3ee9df4ae2ULL, 0x53e5d54ec48200feULL, 0x374f5a2d71f203f5ULL},
    {0xd2a8d8efd4ff8065ULL, 0xb6240e3d2e0f4271ULL, 0x2b53aae5730ece68ULL},
    {0x0dab205dcc7a557bULL, 0x4a4d08cc10716e9cULL, 0x3d880b0204d5b880ULL},
    {0xe1aa0fd0049349f2ULL, 0xe5069f0227e6ae47ULL, 0x6f09b1f3952503ffULL},
    {0x074ad80b3b43ce59ULL, 0xd10215dd526ae689ULL, 0xb96d2db07d1b65a0ULL},
    {0x7f2a0ef0513be280ULL, 0xb32fa61fef89dad0ULL, 0xb9c8951fc6696767ULL},
    {0x85286c9d52bc7fffULL, 0x71cc16d095961162ULL, 0x1f596721968d2b93ULL},
    {0x144f5bdb06b83da5ULL, 0x7d6ae626e63dc17fULL, 0x3f11b46be399347eULL},
    {0xfc43f9aca6e71e3aULL, 0xf7ec94d1c885f538ULL, 0x17cffe2da9d20cf7ULL},
    {0x6f9174a8222db291ULL, 0x40ed388369c9dfbdULL, 0x94d59928d69e507aULL},
    {0x234306338d48b243ULL, 0xed0b81684a282a10ULL, 0xa77366d4d0913de7ULL},
    {0xf0586de2797a4312ULL, 0x2c226c38794184fbULL, 0xa86a312001d498aeULL},
    {0xb7a9cc036397640bULL, 0xf64bba3a999bfb04ULL, 0xc505b224ddbcb325ULL},
    {0x375baee5ba72f8ebULL, 0xfe0d2fd2a727be3bULL, 0x58b42db8c1f10fa6ULL},
    {0x3fb7ea0a6072fba8ULL, 0xcbe262299e473899ULL, 0xee05ae6d5fb647d2ULL},
    {0x02ef9bf52b99635fULL, 0x81869ddd3b93172dULL, 0xb270e6dc1fce06feULL},
    {0xc2a7ea413aac6049ULL, 0xecc4508d7b3f8b85ULL, 0x0f42f589ca6642d5ULL},
    {0x862262e6f2118121ULL, 0x417e2a464c7548dcULL, 0x255a43c47822a33fULL},
    {0x245f30fd225443a7ULL, 0x022e903513d21400ULL, 0x63a1e13ccd10c181ULL},
    {0xbd1737c679befba9ULL, 0x89bf96441401745cULL, 0xfa84105875338985ULL},
    {0xbcc7d3d35b4391eaULL, 0xee3b5ce5208d1832ULL, 0xf86b5cd642e25567ULL},
    {0x66bf89e953fbf7bcULL, 0xa49804171b31c75bULL, 0x7de11cd24ca8acedULL},
    {0x19e89fda75c9f44bULL, 0x3fe1d6a4cec0465eULL, 0x2c8a0102810eb99dULL},
    {0xcc1c8c72d4c9f76bULL, 0xc91d1bb02ede85d1ULL, 0x03adbd8e96db9b69ULL},
    {0x98dcefbfe5a8e9b8ULL, 0x9030aa75343cc5ddULL, 0x458eae9c6b213e3eULL},
    {0xd0835c5d2ebbec4eULL, 0x7874908ec12d2684ULL, 0x7e08c68d3fe65a68ULL},
    {0xeeafc300fbb6fee9ULL, 0xd1262cb9d18c8d80ULL, 0x086e69d6dc81a877ULL},
    {0x5a7d7c4fd9adb261ULL, 0xf719d2fa642772afULL, 0x1f119825fd118296ULL},
    {0x8542bfcac1dc2aa7ULL, 0x194c1b0965bbf25aULL, 0xe43fc9218be0d7b8ULL},
    {0x64a3156067004344ULL, 0x3a3a6b8eeae0b2f6ULL, 0x629f2d57b4fb1717ULL},
    {0x90d573e79a33a07cULL, 0x15ebb7802cc3c182ULL, 0xb1d2531eb8184e5dULL},
    {0xd246f41a47de938bULL, 0x6087e97c2079cea6ULL, 0x1a3ae83689fc01d2ULL},
    {0x8c28b7fcd2802182ULL, 0x69e89df2962cf30dULL, 0xbbce39da6a9626a6ULL},
    {0x07098c91d76288c7ULL, 0x92fbb8cb09b1299dULL, 0xaa9a42eee8f1544fULL},
    {0xd803c79df17962c3ULL, 0xb1fb6d338991dd10ULL, 0x90e2b212cb585e60ULL},
    {0x48b4d9692d4bba03ULL, 0x2abcd706ec04cdfeULL, 0x06b47248a147da05ULL},
    {0x2beb0fc516549fccULL, 0x6f09a4e6e1ae9c50ULL, 0xbabe1d9d2f443953ULL},
    {0x05c761db456a1b3aULL, 0x1eb214b8212ad88bULL, 0x07840425c87e44efULL},
    {0x5e247b8c9e730fddULL, 0xcf4a9b0d8c22f07eULL, 0xf5084e15818dc402ULL},
    {0x508fd99d3149ad97ULL, 0x8103655776f05d29ULL, 0x05adaa04f255f48cULL},
    {0xec289ebccb2c9022ULL, 0x8b2b9ea828284b56ULL, 0xc020ccb8233c90f6ULL},
    {0x647056dad7a2ecfeULL, 0xdd006c16628697e3ULL, 0xbe89a3404709b917ULL},
    {0x4a0648c090aac2c5ULL, 0x7b9d04bd985e7a16ULL, 0x56b6e83fec07192aULL},
    {0xcba8b35ef5f9a9f9ULL, 0xf54014eeb2b2edfdULL, 0x9dabb5622ab7595fULL},
    {0xd4e6f1069d6fd555ULL, 0xe4263a0deaedb45bULL, 0x4967dda077c41a74ULL},
    {0x23a5653a130fb588ULL, 0x2e36b8631111c58cULL, 0xa95519005de1c866ULL},
    {0xa8debe2dd4d3f013ULL, 0x8a3d6b4dfbcd09d0ULL, 0xe1065692a30d0756ULL},
    {0x02aebff7159f4281ULL, 0x03ecd602496acd2cULL, 0x2abc20a4cefe5b5dULL},
    {0x5879643b19a86aacULL, 0x090948b0f23b7e3dULL, 0xc2a3bc52b24299e2ULL},
    {0x50215f7d57a3d1a0ULL, 0xa4a5dadaf0455b89ULL, 0x8182176137a9f7e4ULL},
    {0x17d7f3a196dc3513ULL, 0xf2a40d1199604562ULL, 0x73bdb42ed69c88fbULL},
    {0xe478ebd0dc9a0a17ULL, 0x1fb54517b9f8053fULL, 0x32d65347b97e274cULL},
    {0x39d5b42b9b23126fULL, 0xfa494ad94a76c039ULL, 0x89b8e39ade640db3ULL},
    {0x2f3f27093c40c9edULL, 0x6a97ae7ebbb1eec7ULL, 0x721770e421ccb974ULL},
    {0x8ed8cff2e9d946d6ULL, 0x2d4848f61e436fd1ULL, 0xaa73036d6f5d29feULL},
    {0x2d85fa2f91fc08e3ULL, 0x952ddb70602d4dacULL, 0x1036c10c1313d146ULL},
    {0x9c1dd5d14764a680ULL, 0x2392559b53d9e97dULL, 0x7bc620095c176b88ULL},
    {0x189fe8380f308653ULL, 0x5f3bce4706a3f368ULL, 0xa47085e22df6096bULL},
    {0x364ee40381f08af0ULL, 0x27e79b35f51847d3ULL, 0x21697ca451f369bdULL},
};

}  // namespace

// Runs every case in the three modes and compares each digest with its row. It also writes each
// new digest as a source line in the table's own layout.
TEST(PresnePlany, OtiskyGenerovanychZakazek) {
    const Rezim rezimy[3] = {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane};
    std::ostringstream nove;
    bool shoda = true;
    for (int i = 0; i < kPripadu; ++i) {
        const Zadani z = zadani(i);
        nove << "    {";
        for (int m = 0; m < 3; ++m) {
            // A new optimiser for each mode, so nothing from one run carries into the next.
            Optimalizator o(z.tabule, z.desky, z.nas);
            o.spust(rezimy[m]);
            const std::uint64_t h = otisk(o);
            char t[32];
            // Sixteen zero-padded hex digits with the ULL suffix, in the same form as the table
            // entries.
            std::snprintf(t, sizeof t, "0x%016" PRIx64 "ULL", h);
            nove << t << (m < 2 ? ", " : "");
            EXPECT_EQ(h, kOtisky[i][m]) << "case " << i << ", mode " << m << ": " << z.desky.size()
                                        << " pieces, trim " << z.nas.zarovnaniFormatu << ", grain "
                                        << z.nas.formatOV << ", kerf " << z.nas.sirkaRezu;
            // EXPECT_EQ does not stop the loop, so all 288 digests are worked out, and shoda
            // records whether any of them differed.
            shoda = shoda && h == kOtisky[i][m];
        }
        nove << "},\n";
    }
    // The new table is printed only when at least one digest differs from its row.
    if (!shoda) std::printf("Digests of the plans as they are now:\n%s", nove.str().c_str());
}
