/*
 * Checks how sound files are measured and refused, mostly on files built in memory. Put, Put16 and
 * Put32 append raw fields, Wav and Ogg assemble them into small files, and the tests hand the
 * bytes to ReadWavInfo or ReadOggInfo. Those return a variant that holds either an AudioFileInfo
 * or an error text, so each test asserts which one it got before reading it. The remaining tests
 * use real paths: a clip from the assets folder, a missing file, a device and a folder.
 */
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::byte>;

void Put(Bytes& b, const std::string& s) {
    for (char c : s) b.push_back(static_cast<std::byte>(c));
}
// Little-endian whatever the host's byte order, as both formats store their numbers: 44100
// (0xAC44) becomes 44 AC 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::byte>(v & 0xFF));
    b.push_back(static_cast<std::byte>(v >> 8));
}

// A WAV file: optional extra chunk of odd size before "fmt ", PCM format, then dataBytes of silence.
Bytes Wav(int channels, int rate, int bits, std::uint32_t dataBytes, bool oddChunkFirst = false,
          bool withFmt = true) {
    Bytes b;
    Put(b, "RIFF");
    // The RIFF size stays 0, so the good cases pass only with a reader that does not depend on it.
    Put32(b, 0);
    Put(b, "WAVE");
    if (oddChunkFirst) {
        Put(b, "LIST");
        // The chunk size counts the 3 bytes of content but not the pad byte that brings the chunk
        // to an even length. A reader that skips just 3 bytes lands one byte short of "fmt ".
        Put32(b, 3);
        Put(b, "abc");
        b.push_back(std::byte{0});  // pad byte
    }
    if (withFmt) {
        Put(b, "fmt ");
        Put32(b, 16);
        Put16(b, 1);
        Put16(b, static_cast<std::uint16_t>(channels));
        Put32(b, static_cast<std::uint32_t>(rate));
        // Bytes per second, then bytes per sample frame: 16-bit mono at 44100 gives 88200 and 2.
        Put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
        Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
        Put16(b, static_cast<std::uint16_t>(bits));
    }
    Put(b, "data");
    Put32(b, dataBytes);
    // The new bytes are zero, so the file really holds the length that its data header announces.
    b.resize(b.size() + dataBytes);
    return b;
}

// Builds a page with a 28-byte header (4 + 1 + 1 + 8 + 12 + 1 + 1) in front of the packet. The
// packet must stay under 255 bytes, because its size goes into a single segment length and 255
// there means that the packet continues. The checksum is left at zero.
Bytes OggPage(std::uint64_t granule, const Bytes& packet) {
    Bytes b;
    Put(b, "OggS");
    b.push_back(std::byte{0});
    b.push_back(std::byte{0});
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::byte>((granule >> (8 * i)) & 0xFF));
    b.resize(b.size() + 12);    // serial, sequence, checksum
    b.push_back(std::byte{1});  // one segment
    b.push_back(static_cast<std::byte>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
    return b;
}

// Three pages: the identification header, a middle page at granule 1000 and the last page. The
// middle one makes a reader that stops at the first granule above zero report the wrong length.
Bytes Ogg(int channels, int rate, std::uint64_t lastGranule) {
    Bytes id;
    id.push_back(std::byte{1});
    Put(id, "vorbis");
    Put32(id, 0);
    id.push_back(static_cast<std::byte>(channels));
    Put32(id, static_cast<std::uint32_t>(rate));
    // The fields so far take 16 bytes; the zeros fill the packet up to the 30 bytes of a Vorbis
    // identification header.
    id.resize(30);
    Bytes file = OggPage(0, id);
    const Bytes middle = OggPage(1000, Bytes(20));
    file.insert(file.end(), middle.begin(), middle.end());
    const Bytes last = OggPage(lastGranule, Bytes(20));
    file.insert(file.end(), last.begin(), last.end());
    return file;
}

TEST(AudioFileInfoTest, WavLengthsFromTheHeaders) {
    struct Case {
        const char* name;
        Bytes bytes;
        double seconds;
        int channels;
    };
    // Seconds are data bytes / (rate * bytes per frame): 88200 / (44100 * 2) = 1.0, 44100 / (22050
    // * 4) = 0.5 and 4000 / (8000 * 1) = 0.5.
    const Case cases[] = {
        {"mono 16-bit", Wav(1, 44100, 16, 44100 * 2), 1.0, 1},
        {"stereo 16-bit half a second", Wav(2, 22050, 16, 22050 * 2), 0.5, 2},
        {"odd chunk before fmt", Wav(1, 8000, 8, 4000, true), 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ReadWavInfo(c.bytes);
        ASSERT_TRUE(std::holds_alternative<AudioFileInfo>(result)) << std::get<std::string>(result);
        EXPECT_NEAR(std::get<AudioFileInfo>(result).seconds(), c.seconds, 1e-9);
        EXPECT_EQ(std::get<AudioFileInfo>(result).channels, c.channels);
    }
}

TEST(AudioFileInfoTest, BrokenWavsSayWhat) {
    Bytes noFmt = Wav(1, 8000, 8, 100, false, false);
    Bytes truncated = Wav(1, 8000, 16, 100);
    // 12 bytes of RIFF header and 8 of chunk header leave 10 of the 16 format bytes, so the cut
    // falls inside "fmt ".
    truncated.resize(30);
    const std::pair<Bytes, const char*> cases[] = {
        {Bytes(8), "not a RIFF/WAVE"}, {noFmt, "before the \"fmt \""}, {truncated, "truncated"}};
    for (const auto& [bytes, message] : cases) {
        const auto result = ReadWavInfo(bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_NE(std::get<std::string>(result).find(message), std::string::npos)
            << std::get<std::string>(result);
    }
}

TEST(AudioFileInfoTest, OggLengthFromTheLastGranule) {
    // 72000 samples at 48000 a second are 1.5 s; the granule counts samples per channel, so stereo
    // does not halve it.
    const auto result = ReadOggInfo(Ogg(2, 48000, 72000));
    ASSERT_TRUE(std::holds_alternative<AudioFileInfo>(result)) << std::get<std::string>(result);
    EXPECT_NEAR(std::get<AudioFileInfo>(result).seconds(), 1.5, 1e-9);
    EXPECT_EQ(std::get<AudioFileInfo>(result).channels, 2);

    Bytes notVorbis = Ogg(2, 48000, 100);
    // 28 bytes of page header, then 1 byte of packet type: this overwrites the "v" of "vorbis" and
    // leaves the page itself intact.
    notVorbis[28 + 1] = static_cast<std::byte>('X');
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadOggInfo(notVorbis)));
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadOggInfo(Bytes(40))));
}

TEST(AudioClipTest, LoadsTheClickAndFallsBackToSilenceNamingTheFile) {
    const auto click = AudioClip::Load(CD_SOURCE_ASSETS "/sounds/click.wav");
    EXPECT_TRUE(click->loaded());
    EXPECT_NEAR(click->length(), 0.12, 1e-3);
    EXPECT_EQ(click->name(), "click");

    // Empties the log first, so the line checked below comes from the failed load.
    Log::Memory().Take();
    const auto missing = AudioClip::Load("/nonexistent/horn.ogg");
    EXPECT_FALSE(missing->loaded());
    EXPECT_EQ(missing->length(), 0.0);
    const auto lines = Log::Memory().Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("/nonexistent/horn.ogg"), std::string::npos);
}

// A device or a folder is refused before a byte is read: /dev/zero would otherwise be read until memory
// runs out, and a clip larger than the limit is refused the same way.
TEST(AudioFileInfoTest, OnlyRegularFilesUnderTheLimitAreRead) {
    // The first two cases get the full limit, so their refusal comes from the kind of file and not
    // from its size; the third lowers the limit to 100 bytes to refuse a file that otherwise
    // loads.
    const struct {
        const char* file;
        std::size_t limit;
        const char* says;
    } cases[] = {
        {"/dev/zero", kMaxSoundFileBytes, "/dev/zero: is not a regular file (a character device)"},
        {CD_SOURCE_ASSETS "/sounds", kMaxSoundFileBytes, "is not a regular file (a folder)"},
        {CD_SOURCE_ASSETS "/sounds/click.wav", 100, "click.wav: is larger than the limit of 100 bytes"},
    };
    for (const auto& c : cases) {
        const AudioInfoResult result = ReadAudioFileInfo(c.file, c.limit);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.file;
        EXPECT_NE(std::get<std::string>(result).find(c.says), std::string::npos) << std::get<std::string>(result);
    }
}

}  // namespace
}  // namespace engine
