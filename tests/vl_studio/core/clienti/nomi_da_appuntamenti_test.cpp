#include "vl_studio/core/clienti/nomi_da_appuntamenti.h"

#include <gtest/gtest.h>

namespace nomi_da_appuntamenti_test {

namespace {

using Json = nlohmann::ordered_json;

const QString kHost = QStringLiteral("H1");

TEST(NomiDaAppuntamenti, FillsMissingNamesByIdThenByClientAndTime)
{
    const Json appuntamenti = Json::parse(R"([
        {"host_studio_id": "H1", "appointment_id": "a1", "client_name": "Anna"},
        {"host_studio_id": "H1", "appointment_id": "a1", "client_name": "Seconda"},
        {"host_studio_id": "H1", "id": "a2", "client_profile_name": " Bruno ", "wa_user_id": "39111",
         "local_date": "2025-03-04", "local_time": "14:30:00"},
        {"host_studio_id": "H2", "appointment_id": "a3", "client_name": "Altrove"},
        {"host_studio_id": "H1", "appointment_id": "a4", "client_name": "  "},
        "non una riga"
    ])");
    const Json righe = Json::parse(R"([
        {"event_id": "a1"},
        {"id": "x9", "wa_user_id": "39111", "date": "2025-03-04", "time": "14:30"},
        {"appointment_id": "a1", "client_profile_name": "Dal profilo"},
        {"appointment_id": "a3"},
        {"date": "2025-03-04", "time": "14:30"},
        {"appointment_id": "a4"}
    ])");
    const Json expected = Json::parse(R"([
        {"event_id": "a1", "client_name": "Anna"},
        {"id": "x9", "wa_user_id": "39111", "date": "2025-03-04", "time": "14:30", "client_name": "Bruno"},
        {"appointment_id": "a1", "client_profile_name": "Dal profilo"},
        {"appointment_id": "a3"},
        {"date": "2025-03-04", "time": "14:30"},
        {"appointment_id": "a4"}
    ])");
    EXPECT_EQ(vl::conNomiDaAppuntamenti(righe, appuntamenti, kHost), expected);
}

TEST(NomiDaAppuntamenti, AppointmentsOfOtherHostsTeachNothing)
{
    const Json appuntamenti = Json::parse(R"([{"host_studio_id": "H2", "appointment_id": "a1", "client_name": "Anna"}])");
    const Json righe = Json::parse(R"([{"appointment_id": "a1"}])");
    EXPECT_EQ(vl::conNomiDaAppuntamenti(righe, appuntamenti, kHost), righe);
    EXPECT_EQ(vl::conNomiDaAppuntamenti(righe, Json::array(), kHost), righe);
}

} // namespace

} // namespace nomi_da_appuntamenti_test
