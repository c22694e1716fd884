/*
 * Checks which links are handed to the system opener and what is logged when one is not. The
 * fixture swaps in Record, which notes each link in opened and answers with openerResult, so no
 * browser is started and a test can make the opener fail. A refused link must never reach Record
 * and must leave exactly one error, in which the link is escaped and cut to a fixed length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/platform/Url.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Url;

namespace {

std::vector<std::string> opened;
bool openerResult = true;

bool Record(const char* url) {
    opened.emplace_back(url);
    return openerResult;
}

class UrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        opened.clear();
        openerResult = true;
        Url::SetOpener(&Record);
    }
    // Puts the default back, since the opener is static and would otherwise outlive the fixture.
    void TearDown() override { Url::SetOpener(nullptr); }

    LogCapture log;
};

struct UrlCase {
    std::string Url;
    bool Allowed;
};

TEST_F(UrlTest, OnlyWebLinksWithAHostAndNoWhitespaceGoToTheOpener) {
    // The case with an embedded NUL passes its length, 12 characters plus the NUL and the x,
    // because a plain literal would end at the NUL and become an accepted link.
    const std::vector<UrlCase> cases = {
        {"https://store.example/app?id=1", true},
        {"HTTPS://Store.Example/app?id=1", true},
        {"http://a.b", true},
        {"HtTp://a.b/path#frag", true},
        {"https://user@host.example:8080/x", true},
        {"https://[::1]:8080/", true},
        {"https://boutique.example/caf\xc3\xa9", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"ftp://files.example/a", false},
        {"http:/x", false},
        {"http:x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://?q=1", false},
        {"https://user@/x", false},
        {"https://:443/x", false},
        {"", false},
        {" https://a.b", false},
        {"https://a.b ", false},
        {"https://a.b/x y", false},
        {"https://a.b/\n--help", false},
        {"https://a.b/\tx", false},
        {std::string("https://a.b/\0x", 14), false},
        {"https://a.b/\x7f", false},
        {"httpsx://a.b", false},
    };
    for (const UrlCase& c : cases) {
        opened.clear();
        log.Clear();
        EXPECT_EQ(Url::Open(c.Url), c.Allowed) << Url::Printable(c.Url);
        if (c.Allowed) {
            // The link is passed on exactly as given; upper case in the scheme or host is accepted
            // but not rewritten.
            EXPECT_EQ(opened, std::vector<std::string>{c.Url});
            EXPECT_TRUE(log.Entries().empty());
        } else {
            EXPECT_TRUE(opened.empty()) << Url::Printable(c.Url);
            ASSERT_EQ(log.Entries().size(), 1u) << Url::Printable(c.Url);
            EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
        }
    }
}

TEST_F(UrlTest, RefusalNamesTheLinkEscapedAndShortened) {
    Url::Open("javascript:alert(1)\n[error] forged line");
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string& message = log.Entries()[0].Message;
    // The newline turns into \x0a and each space into \x20, which keeps the message on one line
    // and the link in one piece.
    EXPECT_NE(message.find("\"javascript:alert(1)\\x0a[error]\\x20forged\\x20line\""), std::string::npos)
        << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);

    log.Clear();
    Url::Open("file://" + std::string(500, 'a'));
    ASSERT_EQ(log.Entries().size(), 1u);
    // The scheme and slashes take 7 characters, so SHOWN_LENGTH - 7 letters fit before the dots.
    EXPECT_NE(log.Entries()[0].Message.find("file://" + std::string(Url::SHOWN_LENGTH - 7, 'a') + "...\""),
              std::string::npos);
    EXPECT_LT(log.Entries()[0].Message.size(), Url::SHOWN_LENGTH + 80);

    // Quotes, backslashes and bytes outside ASCII are escaped as well, byte by byte.
    EXPECT_EQ(Url::Printable("a\"b\\c\xe2\x80\xae"), "a\\x22b\\x5cc\\xe2\\x80\\xae");
}

TEST_F(UrlTest, OpenerFailureIsReported) {
    openerResult = false;
    EXPECT_FALSE(Url::Open("https://store.example/app"));
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
}

}  // namespace
