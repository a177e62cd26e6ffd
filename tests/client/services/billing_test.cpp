/*
 * Purchases are driven through the Lua billing singletons, and the tests check what the script is
 * told and what stays on disk: the order journal IAP and the notice list IAP_NoticeServerStatus. A
 * setting picks the store's answer, a frame delivers it, and a restart through Begin separates
 * stored state from what the running script merely held. The journal is a JSON array of strings,
 * each of them an order in JSON, while the notice file holds objects directly. The damage tests
 * plant broken files or strike single disk steps, then expect readable entries to be kept and the
 * old bytes set aside.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/host/settings.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/platform/fixtures/disk_fault.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::ReadFile;

class Purchases : public testing_support::ClientTest {
protected:
    // ASSERT_TRUE returns from its function, which a constructor does not allow, so the setup sits
    // in a void method that tests can also call again as a restart.
    Purchases() { Begin(); }

    void Begin() {
        Restart();
        StartBare();
        ASSERT_TRUE(RunLua(R"(
            store, notices, heard = Billing.IAPManager.getInstance(), Billing.IAPNoticeServerManager.getInstance(), ''
            store:OnIAPSDKRequestSuccess(function() heard = heard .. 'paid' end)
            store.IAPSDKFail = function() heard = heard .. 'failed' end
            store:SetUserID('ann')
            store:SetGorderID('g1')
            created = '{"user_id":"ann","gorder_id":"g1","client_status":"Created","production_id":"gems"}'
        )"));
    }

    // The assert inside the script pins that the outcome arrives on a later frame, never within
    // PurchaseApply. It also needs heard to be empty, so a second purchase in one test must follow
    // a new Begin.
    void Buy(const char* outcome) {
        tf::Settings::Set("purchaseOutcome", outcome);
        ASSERT_TRUE(RunLua("store:PurchaseApply('gems'); assert(heard == '')"));
        Frames(1);
    }

    // Throws on an empty file and on an element that is not a string, so a journal that has been
    // emptied is compared through ReadFile instead.
    std::vector<std::string> Journal() { return nlohmann::json::parse(ReadFile(data / "IAP")); }
};

TEST_F(Purchases, ASuccessIsStoredAndAFailureIsJournalled) {
    Buy("succeed");
    EXPECT_EQ(Eval("heard"), "paid");
    EXPECT_FALSE(exists(data / "IAP"));
    Begin();
    EXPECT_EQ(Eval("Util.GetString('PurchaseOrder')"),
              R"({"user_id":"ann","gorder_id":"g1","client_status":"Checking","sorder_id":"stand-in-1",)"
              R"("production_id":"gems","receipt":"not a real receipt","channel":"GP"})");

    Buy("fail");
    // The joined text equals "failed" only if PurchaseOrder is empty, so this also shows that the
    // order stored by the earlier success is gone.
    EXPECT_EQ(Eval("heard .. Util.GetString('PurchaseOrder')"), "failed");
    EXPECT_THAT(Journal(), testing::ElementsAre(HasSubstr(R"("client_status":"client_sdk_failed")")));
    ASSERT_TRUE(RunLua("store:DeleteFileFirstInfo('g1')"));
    EXPECT_EQ(ReadFile(data / "IAP"), "");
}

TEST_F(Purchases, AnUnfinishedPurchaseIsRefilledAfterARestart) {
    // The seed has an order without production_id and the same order twice, so the searches by
    // product must pass over a missing field and cope with a duplicate.
    ASSERT_TRUE(
        RunLua(R"(store:WriteFile('{"gorder_id":"no product"}'); store:WriteFile(created); store:WriteFile(created))"));
    Buy("unfinished");
    Begin();
    // Ann holds the gems order, so the search for another user's order finds it for bob and not
    // for ann. Once the transaction is finished, the store must no longer report it as unfinished.
    ASSERT_TRUE(RunLua(R"(
        assert(store:RequestUnFinishedTransactionById('gems'))
        assert(store:FindAndRefillInfo(store:Request_IOS_UnFinishedTransaction()))
        assert(store:FindSameProductDiffUser('bob', 'gems') and not store:FindSameProductDiffUser('ann', 'gems'))
        store:WriteFile('{"sorder_id":"stand-in-1"}')
        store:delete_CreateOrder()
        store:DeleteFileFirstInfo('g1')
        assert(store:Finish_IOS_TransactionById('stand-in-1') and not store:RequestUnFinishedTransactionById('gems'))
    )"));
    EXPECT_THAT(Journal(),
                testing::ElementsAre(HasSubstr("no product"), HasSubstr(R"("is_patch":true,"channel":"GP"})")));
}

// A damaged journal costs neither the orders that follow it nor those that it held: whichever operation meets it
// first keeps it whole under a name of its own, says so once, and the journal begins afresh.
TEST_F(Purchases, NoSuccessWithoutAReceiptAndADamagedJournalIsSetAsideForTheOrdersThatFollow) {
    testing_support::WriteFile(data / "IAP", "[\"cut sho");
    // The first text is readable but has no receipt and the other two are not JSON, so even the
    // success callback must report a failure each time.
    ASSERT_TRUE(RunLua(
        R"(store:OnPurchaseSuccess('{"sorderId":"s"}'); store:OnPurchaseSuccess('?'); store:OnPurchaseFail('?'))"));
    EXPECT_EQ(Eval("heard"), "failedfailedfailed");
    ASSERT_TRUE(RunLua("store:WriteFile(created)"));
    EXPECT_THAT(Journal(), ElementsAre(HasSubstr("client_sdk_failed"), HasSubstr("Created")));

    // Both texts are valid JSON of the wrong shape, and each is met first by a different
    // operation: a delete, then a search.
    const std::pair<const char*, const char*> later[] = {
        {R"({"not": "a list"})", "store:DeleteFileFirstInfo('g1')"},
        {R"(["not a record"])", "assert(not store:FindSameProductDiffUser('bob', 'gems'))"},
    };
    for (const auto& [damaged, meeting] : later) {
        testing_support::WriteFile(data / "IAP", damaged);
        Begin();
        ASSERT_TRUE(RunLua(meeting)) << meeting;
        // With no readable order to keep, the journal is absent until the next write, not left
        // behind empty.
        EXPECT_FALSE(exists(data / "IAP")) << meeting;
        ASSERT_TRUE(RunLua("store:WriteFile(created); assert(store:GetFileFirstInfo('ann') == created)"));
        EXPECT_THAT(Journal(), ElementsAre(HasSubstr("Created"))) << meeting;
    }
    // The number in the name counts up, so a later damaged journal never overwrites one set aside
    // before.
    EXPECT_EQ(ReadFile(data / "IAP.damaged"), "[\"cut sho");
    EXPECT_EQ(ReadFile(data / "IAP.damaged-2"), later[0].first);
    EXPECT_EQ(ReadFile(data / "IAP.damaged-3"), later[1].first);
    EXPECT_EQ(
        std::ranges::count_if(
            log.problems, [](const std::string& line) { return line.find("order journal was damaged") != line.npos; }),
        3);
}

// A journal damaged in one entry keeps its readable orders: a paid one must still reach the game server.
TEST_F(Purchases, ADamagedJournalKeepsTheOrdersThatCanBeReadWhicheverStepOfSettingItAsideFails) {
    const std::string paid = R"({"user_id":"bob","client_status":"Checking","sorder_id":"s1","receipt":"r"})";
    const struct {
        std::string damaged;
        std::vector<std::string> kept;
    } cases[] = {
        {"[\"cut sho", {}},
        {nlohmann::json{paid, "not a record", 7, "[]"}.dump(), {paid}},
    };
    for (const auto& [damaged, kept] : cases) {
        // The fault moves one disk step further each pass, and the loop ends with the first pass
        // it does not strike, so the number of steps need not be known here.
        for (int step = 0;; ++step) {
            // A copy left from the last pass would push the next one to a numbered name, and the
            // check of IAP.damaged would read the old file.
            for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
                if (entry.path().filename().string().starts_with("IAP.")) std::filesystem::remove(entry.path());
            }
            testing_support::WriteFile(data / "IAP", damaged);
            Begin();
            bool struck = false;
            {
                // The block ends the fault before the second write, which must succeed on a
                // working disk. The result of this first write is ignored because it may fail.
                const testing_support::DiskFault fault(step);
                RunLua("store:WriteFile(created)");
                struck = fault.Struck();
            }
            ASSERT_TRUE(RunLua("store:WriteFile(created)")) << step;
            EXPECT_EQ(ReadFile(data / "IAP.damaged"), damaged) << step;
            // Once for the try that the fault struck, twice after one that it no longer reaches.
            std::vector<std::string> expected = kept;
            // With the paid order kept, a struck pass expects paid and created, and the last pass
            // expects paid, created, created.
            expected.insert(expected.end(), struck ? 1 : 2, Eval("created"));
            EXPECT_EQ(Journal(), expected) << damaged << " " << step;
            if (!struck) break;
        }
    }
}

// A text from a script that cannot be read is refused without a word of it in the log: it may carry a receipt.
TEST_F(Purchases, AnUnreadableOrderIsRefusedWithoutQuotingIt) {
    for (const char* call : {"store:WriteFile('{\"receipt\":\"secret-receipt')",
                             "store:FindAndRefillInfo('{\"receipt\":\"secret-receipt')"}) {
        // The journal itself is readable, so the refusal can only come from the text passed in,
        // which lacks its closing brace.
        testing_support::WriteFile(data / "IAP",
                                   "[" + nlohmann::json(std::string(R"({"client_status":"Created"})")).dump() + "]");
        Begin();
        EXPECT_FALSE(RunLua(call)) << call;
        ASSERT_FALSE(log.problems.empty()) << call;
        EXPECT_THAT(log.problems.back(), HasSubstr("not readable as JSON")) << call;
        for (const std::string& line : log.lines) EXPECT_THAT(line, testing::Not(HasSubstr("secret"))) << call;
    }
}

TEST_F(Purchases, NoRecordedOrderIsLostWhicheverWriteFails) {
    for (int step = 0;; ++step) {
        std::filesystem::remove(data / "IAP");
        Begin();
        const testing_support::DiskFault fault(step);
        std::vector<std::string> recorded;
        for (const std::string id : {"a", "b", "c"}) {
            const std::string order = R"({"gorder_id":")" + id + "\"}";
            if (RunLua("store:WriteFile('" + order + "')")) recorded.push_back(order);
            // No order has this id, so the call must leave the recorded orders alone even if the
            // fault strikes during it.
            RunLua("store:DeleteFileFirstInfo('other')");
        }
        // One fault may cost at most one of the three writes.
        EXPECT_GE(recorded.size(), 2u);
        // A superset is enough, since a write that reported failure may still have reached the
        // file.
        EXPECT_THAT(Journal(), testing::IsSupersetOf(recorded)) << step;
        if (!fault.Struck()) break;
    }
}

TEST_F(Purchases, NoticesSurviveAChangeMadeBeforeInit) {
    ASSERT_TRUE(RunLua("notices:AddNoticeInfo('g1', nil, 'Checking')"));
    Begin();
    // The same notice is added twice and deleted once, after which no trace of it may remain
    // beside the one from before the restart.
    ASSERT_TRUE(
        RunLua("for _ = 1, 2 do notices:AddNoticeInfo('g2', 's', 'x') end notices:DeleteNoticeInfoBySorderId('s')"));
    EXPECT_EQ(ReadFile(data / "IAP_NoticeServerStatus"),
              R"([{"client_status":"Checking","sorder_id":null,"gorder_id":"g1"}])");
}

TEST_F(Purchases, ANoticeWhoseIdIsNotUtf8IsKept) {
    // Lua reads \255 as the single byte 0xFF, which never occurs in UTF-8. It must come back as
    // the replacement character U+FFFD rather than cost the whole notice.
    ASSERT_TRUE(RunLua(R"(notices:AddNoticeInfo('g\255', 's', 'x'); first = notices:FindUnProcessInfo())"));
    const std::string kept = R"({"client_status":"x","sorder_id":"s","gorder_id":"g\uFFFD"})";
    // Comparing parsed values accepts the replacement character whether it is written raw or
    // escaped.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data / "IAP_NoticeServerStatus")),
              nlohmann::json::parse("[" + kept + "]"));
    EXPECT_EQ(nlohmann::json::parse(Eval("first")), nlohmann::json::parse(kept));
}

TEST_F(Purchases, ADamagedNoticeFileIsSetAsideKeepingTheNoticesThatCanBeRead) {
    const std::string readable = R"({"client_status":"x","sorder_id":"s0","gorder_id":"g0"})";
    // The kept text carries its own trailing comma, so it can be placed straight before the new
    // notice in the expected array.
    const std::pair<std::string, std::string> cases[] = {
        {R"([{"cut)", ""},
        {"[" + readable + R"(, 7, "a text"])", readable + ","},
    };
    for (const auto& [damaged, kept] : cases) {
        std::filesystem::remove(data / "IAP_NoticeServerStatus.damaged");
        testing_support::WriteFile(data / "IAP_NoticeServerStatus", damaged);
        Begin();
        ASSERT_TRUE(RunLua("notices:init(); notices:AddNoticeInfo('g1', 's', 'x')"));
        EXPECT_EQ(ReadFile(data / "IAP_NoticeServerStatus.damaged"), damaged);
        EXPECT_EQ(ReadFile(data / "IAP_NoticeServerStatus"),
                  "[" + kept + R"({"client_status":"x","sorder_id":"s","gorder_id":"g1"}])");
    }
}

}  // namespace
