// What a drop or the clipboard offers: a file, a picture's bytes, or a
// refusal, for the kinds of offer a desktop makes.
#include "platform/picture/mime_picture.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using platform::OfferKind;
using platform::OfferSource;

struct Offer {
    const char* name;
    QList<QUrl> urls;
    QList<std::pair<QString, QByteArray>> data;
    QString text;
    OfferKind kind;
    const char* expected; // the path, the type of the data, or a part of the reason
};

const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a");
const QByteArray kJpeg = QByteArray::fromHex("ffd8ffe0");

class OfferedPicture : public ::testing::TestWithParam<Offer> {};

TEST_P(OfferedPicture, IsTakenOrRefused)
{
    const Offer& o = GetParam();
    QMimeData mime;
    if (!o.urls.isEmpty())
        mime.setUrls(o.urls);
    for (const auto& [type, bytes] : o.data)
        mime.setData(type, bytes);
    if (!o.text.isEmpty())
        mime.setText(o.text);

    const platform::PictureOffer offer = platform::offeredPicture(mime, OfferSource::Drop);
    ASSERT_EQ(offer.kind, o.kind) << offer.reason.toStdString();
    switch (o.kind) {
    case OfferKind::File:
        EXPECT_EQ(offer.path.toStdString(), o.expected);
        break;
    case OfferKind::Data:
        EXPECT_EQ(offer.type.toStdString(), o.expected);
        for (const auto& [type, bytes] : o.data) {
            if (type == offer.type) {
                EXPECT_EQ(offer.bytes, bytes);
            }
        }
        break;
    case OfferKind::Refused:
        EXPECT_TRUE(offer.reason.contains(QString::fromUtf8(o.expected))) << offer.reason.toStdString();
        break;
    }
}

const QUrl kLocal = QUrl::fromLocalFile(QStringLiteral("/pictures/sun.png"));
const QUrl kRemote(QStringLiteral("https://user:secret@example.org/sun.png?size=big"));

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferedPicture,
    ::testing::Values(
        Offer{"OneLocalFile", {kLocal}, {}, {}, OfferKind::File, "/pictures/sun.png"},
        Offer{"OneLocalFileWhateverItsName", {QUrl::fromLocalFile(QStringLiteral("/notes/a.txt"))}, {}, {},
              OfferKind::File, "/notes/a.txt"},
        Offer{"LocalFileBeforeItsData", {kLocal}, {{"image/png", kPng}}, {}, OfferKind::File, "/pictures/sun.png"},
        Offer{"PngData", {}, {{"image/png", kPng}}, {}, OfferKind::Data, "image/png"},
        Offer{"JpegData", {}, {{"image/jpeg", kJpeg}}, {}, OfferKind::Data, "image/jpeg"},
        Offer{"PngPreferredToJpeg", {}, {{"image/jpeg", kJpeg}, {"image/png", kPng}}, {}, OfferKind::Data,
              "image/png"},
        Offer{"DataOfARemotePicture", {kRemote}, {{"image/png", kPng}}, {}, OfferKind::Data, "image/png"},
        Offer{"TwoFiles", {kLocal, QUrl::fromLocalFile(QStringLiteral("/pictures/moon.png"))}, {}, {},
              OfferKind::Refused, "one picture"},
        Offer{"TwoFilesWithData", {kLocal, kLocal}, {{"image/png", kPng}}, {}, OfferKind::Refused, "2 files"},
        Offer{"RemoteAddress", {kRemote}, {}, {}, OfferKind::Refused, "https://example.org/sun.png"},
        Offer{"Text", {}, {}, QStringLiteral("a sunny day"), OfferKind::Refused, "not a picture"},
        Offer{"TiffData", {}, {{"image/tiff", QByteArray("II*\0", 4)}}, {}, OfferKind::Refused, "not a picture"},
        Offer{"Nothing", {}, {}, {}, OfferKind::Refused, "not a picture"}),
    [](const ::testing::TestParamInfo<Offer>& info) { return std::string(info.param.name); });

TEST(OfferedPicture, ClipboardRefusalSaysClipboard)
{
    QMimeData text;
    text.setText(QStringLiteral("words"));
    EXPECT_TRUE(platform::offeredPicture(text, OfferSource::Clipboard).reason.contains(QStringLiteral("clipboard")));
}

} // namespace
