// Passwords never reach a message: every way a data source text can carry one.
#include "PasswordMask.h"
#include "DataService.h"
#include "DataSource.h"

#include <gtest/gtest.h>

using kes::MaskPasswords;

TEST(PasswordMask, EveryFormOfPasswordIsMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://vexor:S3cret@db.example/kes", "postgresql://vexor:***@db.example/kes"},
        {"postgres://vexor:S3cret@db:5432/kes?sslmode=require",
         "postgres://vexor:***@db:5432/kes?sslmode=require"},
        {"POSTGRESQL://u:S3c@ret/x@db/kes", "POSTGRESQL://u:***@db/kes"}, // raw "@" and "/" in it
        {"postgresql://vexor@db/kes?password=S3cret&sslmode=require",
         "postgresql://vexor@db/kes?password=***&sslmode=require"},
        {"postgresql:///kes?host=/tmp&password=S3cret", "postgresql:///kes?host=/tmp&password=***"},
        {"host=db password=S3cret dbname=kes", "host=db password=*** dbname=kes"},
        {"host=db password = S3cret dbname=kes", "host=db password = *** dbname=kes"},
        {"host=db PASSWORD=S3cret", "host=db PASSWORD=***"},
        {"host=db password='S3 cret' dbname=kes", "host=db password=*** dbname=kes"},
        {"host=db password='it\\'s \\\\ S3cret' dbname=kes", "host=db password=*** dbname=kes"},
        {"host=db password=S3\\ cret dbname=kes", "host=db password=*** dbname=kes"},
        {"host=db sslpassword=S3cret", "host=db sslpassword=***"},
        {"host=db password='unterminated S3cret", "host=db password=***"},
        {"host=db password=", "host=db password=***"},
        // The client library quotes a malformed URI whole in its message.
        {"invalid URI query parameter: \"postgresql://vexor:S3 cret@[db/kes\"",
         "invalid URI query parameter: \"postgresql://vexor:***@[db/kes\""},
        {"missing \"]\" in IPv6 host address in URI: \"postgresql://u:S3cret@[::1/kes\"\n",
         "missing \"]\" in IPv6 host address in URI: \"postgresql://u:***@[::1/kes\"\n"},
    };
    for (const auto& [text, masked] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MaskPasswords(text), masked);
    }
}

TEST(PasswordMask, TextsWithoutPasswordsStayAsTheyAre) {
    for (const char* text : {"sqlite:/var/lib/vexor/kes.sqlite", "postgresql://vexor@db:5432/kes",
                             "postgresql://[::1]:5432/kes", "host=/tmp user=vexor dbname=kes",
                             "password authentication failed for user \"vexor\"", "", "password"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MaskPasswords(text), text);
    }
}

// What the service says about a data source it cannot open: the failed call's text and the
// description of the source.
TEST(PasswordMask, MessagesOfTheServiceHoldNoPassword) {
    for (const char* source :
         {"postgresql://vexor:S3cret@[nohost/kes", "postgresql://vexor:S3cret@/kes?port=x",
          "host=/nonexistent-dir password = S3cret port=1 dbname=kes",
          "host=/nonexistent-dir password='S3 cret' port=1 dbname=kes",
          // A written and a read database: the query fails on the read one.
          "postgresql://vexor:W1rite@[nohost/kes|postgresql://vexor:S3cret@[nohost/kes",
          "host=/nonexistent-dir password='W1|rite' | host=/nonexistent-dir password='S3|cret'"}) {
        SCOPED_TRACE(source);
        kes::SetDataSource(source);
        CParam param;
        param.SetReadOnly(true);
        CObArray reply;
        reply.Add(std::make_unique<CSqlStr>("SELECT 1"));
        ASSERT_LT(InSqlStr(&param, &reply), 0);
        ASSERT_FALSE(reply.IsEmpty());
        std::string error = static_cast<const CSqlStr&>(reply[0]).m_strSql.str();
        EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
        const std::string described = kes::DescribeDataSource();
        for (const char* piece : {"S3", "cret", "W1", "rite"}) {
            EXPECT_EQ(error.find(piece), std::string::npos) << error;
            EXPECT_EQ(described.find(piece), std::string::npos) << described;
        }
    }
    kes::SetDataSource("");
}
