#include "server_services/ov_participant.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "server_core/ov_profile.h"
#include "tests/server_core/server_client_fixture.h"

using Orvanta::JObject;
using Orvanta::OV_Participant;
using Orvanta::OV_Profile;
using Orvanta::Request;

namespace {

struct Participant : tavik_test::ServerClientTest {
    void Fault(const char* text) { server_.Fault(text); }
};

// Each way a request can end is tried: a good answer, a server error, a cut connection, a stall
// and a refused connection. The last three report code 0, and the stored text is the same in all
// five.
TEST_F(Participant, TheStoredBodyIsTheOneSentAndIsStoredBeforeSendingWhateverTheOutcome) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        long code;
    };
    const std::string closed = server_.ClosedBase(data_.path() / "closed-server");
    const std::vector<Case> cases = {
        {"200", [] {}, 200},
        {"500", [&] { Fault("500"); }, 500},
        {"cut off", [&] { Fault("drop"); }, 0},
        {"stalled", [&] { Fault("delay:3000"); }, 0},
        {"refused", [&] { config_->localHostBase = closed; }, 0},
    };
    engine::HttpSettings quick = engine::Http::Settings();
    // The short limit makes the stalled case end by timeout, since its delay is far longer than
    // half a second.
    quick.stallTimeoutSeconds = 0.5;
    engine::Http::SetSettings(quick);
    // Compared as text and not as parsed JSON, so the order of the members and the spacing are
    // fixed too.
    const std::string expected =
        R"({"gender":"female","birthday":"2006-12-27T10:00:00Z","age":20,"language":"myanmar"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the registration stored by the previous case. It has the same text, so without
        // this a call that stored nothing would go unnoticed.
        engine::Preferences::DeleteAll();
        server_->ClearRequests();
        c.arrange();
        int calls = 0;
        // Starts at -1 because 0 is a real result here, the code of a request that got no answer.
        long seen = -1;
        std::string storedWhenCalledBack;
        auto task = OV_Participant::Register(
            "female", "2006-12-27T10:00:00Z", 20, "myanmar", [&](const Request& r) {
                ++calls;
                seen = r->responseCode;
                storedWhenCalledBack = OV_Profile::RegistrationData();
            });
        // Stored by the time the call returns, before any reply.
        EXPECT_EQ(OV_Profile::RegistrationData(), expected);
        Finish(task);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, c.code);
        EXPECT_EQ(task.Result()->responseCode, c.code);
        EXPECT_EQ(storedWhenCalledBack, expected);
        if (c.code == 200) {
            ASSERT_TRUE(server_->LastRequest());
            EXPECT_EQ(server_->LastRequest()->path, "/v1/modules/data_collection/participants");
            EXPECT_EQ(server_->LastRequest()->body, expected);
        }
        // Undoes what arrange did, a pending fault or the closed address, so that the next case
        // starts from a working server.
        server_->faults().Clear();
        config_->localHostBase = server_->BaseUrl();
    }
    EXPECT_TRUE(log_.Contains("Registering for a new participant"));
}

TEST_F(Participant, TheStoredBodyReadsBackAndASecondRegistrationReplacesIt) {
    Finish(OV_Participant::Register("male", "2000-01-01T00:00:00Z", 26, "english", nullptr));
    const JObject stored = JObject::parse(OV_Profile::RegistrationData());
    EXPECT_EQ(stored["gender"], "male");
    EXPECT_EQ(stored["birthday"], "2000-01-01T00:00:00Z");
    EXPECT_EQ(stored["age"], 26);
    // nlohmann's comparison would also accept 26.0, so the integer type is checked separately.
    EXPECT_TRUE(stored["age"].is_number_integer());
    EXPECT_EQ(stored["language"], "english");
    // Registers again with the values read back from the stored text, changing only the language,
    // so the new text must differ in that member alone.
    Finish(OV_Participant::Register(stored["gender"], stored["birthday"], stored["age"], "myanmar",
                                    nullptr));
    EXPECT_EQ(
        OV_Profile::RegistrationData(),
        R"({"gender":"male","birthday":"2000-01-01T00:00:00Z","age":26,"language":"myanmar"})");
    // Both reached the server's file.
    std::ifstream lines(server_->RegistrationsFile());
    int count = 0;
    // Each registration adds one line to the server's file. The client's store keeps only the
    // latest, while the server keeps both, hence 2.
    for (std::string line; std::getline(lines, line);)
        ++count;
    EXPECT_EQ(count, 2);
}

// The request cannot be told from a registration by its method, path or body shape. The difference
// lies on the client: no registration data is stored and the registering message is not logged.
TEST_F(Participant, TheUpdateSendsTheSameBodyAndStoresNothing) {
    Finish(OV_Participant::UpdateInfo("female", "2010-05-01T08:00:00Z", 16, "english", nullptr));
    ASSERT_TRUE(server_->LastRequest());
    EXPECT_EQ(server_->LastRequest()->method, "POST");
    EXPECT_EQ(server_->LastRequest()->path, "/v1/modules/data_collection/participants");
    EXPECT_EQ(
        server_->LastRequest()->body,
        R"({"gender":"female","birthday":"2010-05-01T08:00:00Z","age":16,"language":"english"})");
    EXPECT_EQ(OV_Profile::RegistrationData(), "");
    EXPECT_FALSE(log_.Contains("Registering for a new participant"));
}

TEST_F(Participant, TheReadAsksWithoutTheModulesPrefixAndGetsThisDevicesRecord) {
    // The data folder is new and nothing is registered yet, so the first read gets a 404. The same
    // read after Register finds the record.
    auto missing = OV_Participant::GetInfo(nullptr);
    Finish(missing);
    EXPECT_EQ(missing.Result()->responseCode, 404);
    Finish(OV_Participant::Register("female", "2010-05-01T08:00:00Z", 16, "english", nullptr));
    auto read = OV_Participant::GetInfo(nullptr);
    Finish(read);
    EXPECT_EQ(server_->LastRequest()->target, "/v1/data_collection/participants/me");
    ASSERT_EQ(read.Result()->responseCode, 200);
    OV_Participant record(OV_Participant::LoadJObject(read.Result()->text));
    EXPECT_EQ(record.gender, "female");
    EXPECT_EQ(record.age, 16);
    EXPECT_EQ(record.platform, "android");
    // The test passes neither a device id nor a platform, yet the returned record has both, and
    // its id matches this client's DeviceID().
    EXPECT_EQ(record.device_id, Orvanta::OV_Config::DeviceID());
    EXPECT_FALSE(record.my_id.empty());
}

// The 400 and its message come from the server: the client sends the birthday as it was given,
// without checking its form.
TEST_F(Participant, ABirthdayThatIsNotIso8601IsRefusedByTheServer) {
    auto task = OV_Participant::Register("male", "12/27/2006 10:00:00", 20, "english", nullptr);
    Finish(task);
    EXPECT_EQ(task.Result()->responseCode, 400);
    EXPECT_NE(task.Result()->text.find("ISO 8601"), std::string::npos);
}

// Both handlers must follow the same rule: code 200 and a language that is not empty. The 500 case
// carries a language to show that the code counts as well.
TEST_F(Participant, TheReplyHandlersKeepOnlyARecordWithALanguage) {
    struct Case {
        const char* name;
        long code;
        std::string body;
        bool stored;
    };
    const Case cases[] = {
        {"200 with a language", 200, R"({"gender":"male","language":"english","age":20})", true},
        {"200 with an empty language", 200, R"({"gender":"male","language":""})", false},
        {"200 without a language", 200, R"({"gender":"male"})", false},
        {"500", 500, R"({"language":"english"})", false},
    };
    for (const Case& c : cases) {
        for (bool update : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (update ? " (update)" : " (register)"));
            // Starts each run with nothing stored, so a participant found afterwards was written
            // by the handler just called.
            engine::Preferences::DeleteAll();
            Request reply = engine::WebRequest::Get("http://127.0.0.1/v1/x");
            reply->isDone = true;
            reply->responseCode = c.code;
            reply->text = c.body;
            OV_Participant handler;
            update ? handler.callBackUpdateInfo(reply) : handler.callbackRegister(reply);
            EXPECT_EQ(!OV_Profile::Participant().empty(), c.stored);
        }
    }
}

// Reading the stored record gives nothing both when none is stored and when the text is not JSON.
// A partial record is accepted, and its missing age reads as 0.
TEST_F(Participant, TheStoredRecordAndTheRecordText) {
    EXPECT_FALSE(OV_Participant::Participant());
    OV_Profile::SetParticipant("not json");
    EXPECT_FALSE(OV_Participant::Participant());
    OV_Profile::SetParticipant(R"({"gender":"female","device_id":"d1","country_code":"mm"})");
    auto record = OV_Participant::Participant();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->age, 0);
    EXPECT_EQ(record->gender, "female");
    EXPECT_EQ(record->device_id, "d1");
    EXPECT_EQ(record->country_code, "mm");

    // A default record has an empty platform, while the three-argument constructor fills in
    // "android". Neither text has a language member.
    EXPECT_EQ(OV_Participant().toJson(), R"({"gender":"","birthday":"","age":0,"platform":""})");
    EXPECT_EQ(
        OV_Participant("male", "2000-01-01T00:00:00Z", 26).toJson(),
        R"({"gender":"male","birthday":"2000-01-01T00:00:00Z","age":26,"platform":"android"})");
}

}  // namespace
