/*
 * Checks the JPEG decoder against pictures made on the spot by the project's own encoder, so no
 * sample files are needed. Intact pictures must come back with their size and, within a tolerance,
 * their colours, from memory and from disk. Cut, random, empty and missing input must end in a
 * PictureError, never in a partly decoded picture.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <random>
#include <span>
#include <string>

#include "core/ErrorReporter.h"
#include "files/FixtureFolder.h"
#include "platform/jpeg/JpegDecoder.h"
#include "platform/jpeg/JpegEncoder.h"

namespace zibbo {
namespace {

constexpr int colourTolerance = 12;  // JPEG is lossy

// The upper half is red and the lower half blue, with the border at height / 2: for 24 rows, row
// 12 is the first blue one. Samples should stay away from that border, where compression mixes the
// colours.
QImage twoColourPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 30));
    for (int y = height / 2; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(20, 60, 220));
    return image;
}

// The span only borrows the string's bytes. A temporary string is fine inside one call expression,
// but a stored span must not outlive its string.
std::span<const unsigned char> bytesOf(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

void expectNear(const QColor& actual, const QColor& expected) {
    EXPECT_NEAR(actual.red(), expected.red(), colourTolerance);
    EXPECT_NEAR(actual.green(), expected.green(), colourTolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), colourTolerance);
}

TEST(JpegDecoder, DecodesAnEncodedPictureWithItsSizeAndColours) {
    // Neither 37 nor a half of 12 rows is a multiple of JPEG's 8-pixel blocks, so the padding has
    // to be cropped for the size to match.
    const std::string jpeg = JpegEncoder::encode(twoColourPicture(37, 24));
    const QImage decoded = JpegDecoder::decode(bytesOf(jpeg));
    ASSERT_EQ(decoded.size(), QSize(37, 24));
    expectNear(decoded.pixelColor(5, 3), QColor(200, 40, 30));
    expectNear(decoded.pixelColor(30, 20), QColor(20, 60, 220));
}

TEST(JpegDecoder, DecodesAFileFoundOnDisk) {
    test::FixtureFolder folder;
    folder.write("end.jpg", JpegEncoder::encode(twoColourPicture(9, 7)));
    EXPECT_EQ(JpegDecoder::decodeFile(folder / "end.jpg").size(), QSize(9, 7));
}

class DamagedJpeg : public testing::TestWithParam<size_t> {};

// Kept bytes of a picture whose encoding is far longer: the header alone, a cut in the data.
TEST_P(DamagedJpeg, TruncatedPictureIsAnErrorNotAGreyPicture) {
    const std::string jpeg = JpegEncoder::encode(twoColourPicture(64, 64));
    // Without this, a cut longer than the encoding would leave the picture whole and the test
    // would check nothing.
    ASSERT_GT(jpeg.size(), GetParam());
    EXPECT_THROW(JpegDecoder::decode(bytesOf(jpeg.substr(0, GetParam()))), PictureError);
}

INSTANTIATE_TEST_SUITE_P(Cuts, DamagedJpeg, testing::Values(2, 20, 300, 600),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return "First" + std::to_string(info.param) + "Bytes";
                         });

TEST(JpegDecoder, RandomBytesAreAnErrorWithLibjpegsReason) {
    // The fixed seed gives the same bytes on every run, so the round number in a failure is enough
    // to repeat it.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(1 + random() % 4000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Even rounds get past the check of the start marker and fail deeper in the decoder; odd
        // rounds stay fully random. A one-byte string grows to two bytes here.
        if (round % 2 == 0) bytes.replace(0, 2, "\xFF\xD8");  // a JPEG start, garbage after
        try {
            JpegDecoder::decode(bytesOf(bytes));
            ADD_FAILURE() << "random bytes decoded, round " << round;
        } catch (const PictureError& e) {
            EXPECT_NE(std::string(e.what()).find("not a valid JPEG picture: "), std::string::npos)
                << e.what();
        }
    }
}

// The default span has a null pointer and size zero.
TEST(JpegDecoder, EmptyDataIsAnError) { EXPECT_THROW(JpegDecoder::decode({}), PictureError); }

TEST(JpegDecoder, MissingFileIsAnErrorNamingIt) {
    test::FixtureFolder folder;
    try {
        JpegDecoder::decodeFile(folder / "title.jpg");
        // Reached only if nothing was thrown; it records the failure without throwing, so the
        // handler below is not involved.
        ADD_FAILURE() << "a missing file decoded";
    } catch (const PictureError& e) {
        EXPECT_NE(std::string(e.what()).find("title.jpg"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zibbo
