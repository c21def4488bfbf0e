#include "sample/People.h"

#include "sample/Calendar.h"
#include "platform/text/Text.h"
#include "silks/SilksParser.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sample {

namespace {

// The surnames and given names of the sample's jockeys, trainers, owners and breeders,
// each with its reading in half-width katakana as the data service writes it.
struct Named {
    const char* name;
    const char* reading;
};
constexpr Named kFamilies[] = {
    {"青柳", "ｱｵﾔｷﾞ"}, {"赤坂", "ｱｶｻｶ"}, {"木暮", "ｺｸﾞﾚ"}, {"朝倉", "ｱｻｸﾗ"}, {"浅見", "ｱｻﾐ"}, {"芦田", "ｱｼﾀﾞ"}, {"安達", "ｱﾀﾞﾁ"},
    {"天野", "ｱﾏﾉ"}, {"荒井", "ｱﾗｲ"}, {"有村", "ｱﾘﾑﾗ"}, {"飯島", "ｲｲｼﾞﾏ"}, {"生田", "ｲｸﾀ"}, {"池内", "ｲｹｳﾁ"}, {"石黒", "ｲｼｸﾞﾛ"},
    {"泉", "ｲｽﾞﾐ"}, {"市川", "ｲﾁｶﾜ"}, {"井手", "ｲﾃﾞ"}, {"稲垣", "ｲﾅｶﾞｷ"}, {"今井", "ｲﾏｲ"}, {"入江", "ｲﾘｴ"}, {"岩瀬", "ｲﾜｾ"},
    {"上野", "ｳｴﾉ"}, {"植松", "ｳｴﾏﾂ"}, {"宇佐美", "ｳｻﾐ"}, {"内山", "ｳﾁﾔﾏ"}, {"梅原", "ｳﾒﾊﾗ"}, {"浦田", "ｳﾗﾀ"}, {"江口", "ｴｸﾞﾁ"},
    {"江藤", "ｴﾄｳ"}, {"遠藤", "ｴﾝﾄﾞｳ"}, {"大石", "ｵｵｲｼ"}, {"大川", "ｵｵｶﾜ"}, {"大沢", "ｵｵｻﾜ"}, {"大竹", "ｵｵﾀｹ"}, {"大谷", "ｵｵﾀﾆ"},
    {"大橋", "ｵｵﾊｼ"}, {"大森", "ｵｵﾓﾘ"}, {"岡田", "ｵｶﾀﾞ"}, {"小川", "ｵｶﾞﾜ"}, {"荻原", "ｵｷﾞﾜﾗ"}, {"奥田", "ｵｸﾀﾞ"}, {"小倉", "ｵｸﾞﾗ"},
    {"小沢", "ｵｻﾞﾜ"}, {"落合", "ｵﾁｱｲ"}, {"小野寺", "ｵﾉﾃﾞﾗ"}, {"折原", "ｵﾘﾊﾗ"}, {"甲斐", "ｶｲ"}, {"香川", "ｶｶﾞﾜ"}, {"笠原", "ｶｻﾊﾗ"},
    {"梶原", "ｶｼﾞﾜﾗ"}, {"片山", "ｶﾀﾔﾏ"}, {"金井", "ｶﾅｲ"}, {"金子", "ｶﾈｺ"}, {"鎌田", "ｶﾏﾀ"}, {"神谷", "ｶﾐﾔ"}, {"亀井", "ｶﾒｲ"},
    {"川上", "ｶﾜｶﾐ"}, {"川村", "ｶﾜﾑﾗ"}, {"菅野", "ｶﾝﾉ"}, {"菊池", "ｷｸﾁ"}, {"岸本", "ｷｼﾓﾄ"}, {"北原", "ｷﾀﾊﾗ"}, {"木下", "ｷﾉｼﾀ"},
    {"桐生", "ｷﾘｭｳ"}, {"久保", "ｸﾎﾞ"}, {"熊谷", "ｸﾏｶﾞｲ"}, {"栗原", "ｸﾘﾊﾗ"}, {"黒木", "ｸﾛｷ"}, {"桑原", "ｸﾜﾊﾞﾗ"}, {"小池", "ｺｲｹ"},
    {"河野", "ｺｳﾉ"}, {"小坂", "ｺｻｶ"}, {"児玉", "ｺﾀﾞﾏ"}, {"後藤", "ｺﾞﾄｳ"}, {"小松", "ｺﾏﾂ"}, {"小山", "ｺﾔﾏ"}, {"近藤", "ｺﾝﾄﾞｳ"},
    {"西条", "ｻｲｼﾞｮｳ"}, {"坂田", "ｻｶﾀ"}, {"相良", "ｻｶﾞﾗ"}, {"桜木", "ｻｸﾗｷﾞ"}, {"笹本", "ｻｻﾓﾄ"}, {"佐野", "ｻﾉ"}, {"沢井", "ｻﾜｲ"},
    {"塩田", "ｼｵﾀﾞ"}, {"篠原", "ｼﾉﾊﾗ"}, {"芝田", "ｼﾊﾞﾀ"}, {"島村", "ｼﾏﾑﾗ"}, {"下村", "ｼﾓﾑﾗ"}, {"白井", "ｼﾗｲ"}, {"新谷", "ｼﾝﾀﾆ"},
    {"末永", "ｽｴﾅｶﾞ"}, {"菅谷", "ｽｶﾞﾔ"}, {"須田", "ｽﾀﾞ"}, {"諏訪", "ｽﾜ"}, {"関口", "ｾｷｸﾞﾁ"}, {"瀬川", "ｾｶﾞﾜ"}, {"園田", "ｿﾉﾀﾞ"},
    {"高木", "ﾀｶｷﾞ"}, {"高城", "ﾀｶｷﾞ"}, {"高須", "ﾀｶｽ"}, {"滝沢", "ﾀｷｻﾞﾜ"}, {"竹中", "ﾀｹﾅｶ"}, {"田島", "ﾀｼﾞﾏ"}, {"立花", "ﾀﾁﾊﾞﾅ"},
    {"谷口", "ﾀﾆｸﾞﾁ"}, {"玉木", "ﾀﾏｷ"}, {"千田", "ﾁﾀﾞ"}, {"塚本", "ﾂｶﾓﾄ"}, {"筒井", "ﾂﾂｲ"}, {"堤", "ﾂﾂﾐ"}, {"坪井", "ﾂﾎﾞｲ"},
    {"寺島", "ﾃﾗｼﾏ"}, {"土井", "ﾄﾞｲ"}, {"遠山", "ﾄｵﾔﾏ"}, {"徳永", "ﾄｸﾅｶﾞ"}, {"戸田", "ﾄﾀﾞ"}, {"豊田", "ﾄﾖﾀﾞ"}, {"永井", "ﾅｶﾞｲ"},
    {"中尾", "ﾅｶｵ"}, {"中川", "ﾅｶｶﾞﾜ"}, {"中沢", "ﾅｶｻﾞﾜ"}, {"長沼", "ﾅｶﾞﾇﾏ"}, {"中畑", "ﾅｶﾊﾀ"}, {"成瀬", "ﾅﾙｾ"}, {"南条", "ﾅﾝｼﾞｮｳ"},
    {"新田", "ﾆｯﾀ"}, {"二宮", "ﾆﾉﾐﾔ"}, {"丹羽", "ﾆﾜ"}, {"沼田", "ﾇﾏﾀ"}, {"野上", "ﾉｶﾞﾐ"}, {"野村", "ﾉﾑﾗ"}, {"芳賀", "ﾊｶﾞ"},
    {"橋口", "ﾊｼｸﾞﾁ"}, {"長谷部", "ﾊｾﾍﾞ"}, {"畑中", "ﾊﾀﾅｶ"}, {"服部", "ﾊｯﾄﾘ"}, {"羽田", "ﾊﾈﾀﾞ"}, {"浜口", "ﾊﾏｸﾞﾁ"}, {"早川", "ﾊﾔｶﾜ"},
    {"春山", "ﾊﾙﾔﾏ"}, {"東野", "ﾋｶﾞｼﾉ"}, {"樋口", "ﾋｸﾞﾁ"}, {"日野", "ﾋﾉ"}, {"平松", "ﾋﾗﾏﾂ"}, {"広瀬", "ﾋﾛｾ"}, {"深沢", "ﾌｶｻﾜ"},
    {"福島", "ﾌｸｼﾏ"}, {"藤本", "ﾌｼﾞﾓﾄ"}, {"船木", "ﾌﾅｷ"}, {"古田", "ﾌﾙﾀ"}, {"星野", "ﾎｼﾉ"}, {"細川", "ﾎｿｶﾜ"}, {"堀内", "ﾎﾘｳﾁ"},
    {"本多", "ﾎﾝﾀﾞ"}, {"前川", "ﾏｴｶﾜ"}, {"牧野", "ﾏｷﾉ"}, {"真鍋", "ﾏﾅﾍﾞ"}, {"丸尾", "ﾏﾙｵ"}, {"三上", "ﾐｶﾐ"}, {"水野", "ﾐｽﾞﾉ"},
    {"溝口", "ﾐｿﾞｸﾞﾁ"}, {"三田", "ﾐﾀ"}, {"南", "ﾐﾅﾐ"}, {"峰", "ﾐﾈ"}, {"三宅", "ﾐﾔｹ"}, {"宮下", "ﾐﾔｼﾀ"}, {"村井", "ﾑﾗｲ"},
    {"室田", "ﾑﾛﾀ"}, {"望月", "ﾓﾁﾂﾞｷ"}, {"本橋", "ﾓﾄﾊｼ"}, {"森川", "ﾓﾘｶﾜ"}, {"八木", "ﾔｷﾞ"}, {"矢島", "ﾔｼﾞﾏ"}, {"柳田", "ﾔﾅｷﾞﾀﾞ"},
    {"山岸", "ﾔﾏｷﾞｼ"}, {"山根", "ﾔﾏﾈ"}, {"結城", "ﾕｳｷ"}, {"湯川", "ﾕｶﾜ"}, {"横井", "ﾖｺｲ"}, {"吉川", "ﾖｼｶﾜ"}, {"米田", "ﾖﾈﾀﾞ"},
    {"若松", "ﾜｶﾏﾂ"}, {"脇田", "ﾜｷﾀ"}, {"和泉", "ｲｽﾞﾐ"}, {"鷲尾", "ﾜｼｵ"}, {"相沢", "ｱｲｻﾞﾜ"}, {"青山", "ｱｵﾔﾏ"}, {"明石", "ｱｶｼ"},
    {"粟田", "ｱﾜﾀ"}, {"井川", "ｲｶﾜ"}, {"石原", "ｲｼﾊﾗ"}, {"磯部", "ｲｿﾍﾞ"}, {"岩本", "ｲﾜﾓﾄ"}, {"臼井", "ｳｽｲ"}, {"榎本", "ｴﾉﾓﾄ"},
    {"大島", "ｵｵｼﾏ"}, {"太田", "ｵｵﾀ"}, {"岡部", "ｵｶﾍﾞ"}, {"奥山", "ｵｸﾔﾏ"}, {"小田", "ｵﾀﾞ"}, {"柏木", "ｶｼﾜｷﾞ"}, {"加納", "ｶﾉｳ"},
    {"川島", "ｶﾜｼﾏ"}, {"北川", "ｷﾀｶﾞﾜ"}, {"工藤", "ｸﾄﾞｳ"}, {"倉田", "ｸﾗﾀ"}, {"小西", "ｺﾆｼ"}, {"斉木", "ｻｲｷ"}, {"佐久間", "ｻｸﾏ"},
    {"篠田", "ｼﾉﾀﾞ"}, {"清野", "ｾｲﾉ"}, {"杉浦", "ｽｷﾞｳﾗ"}, {"関", "ｾｷ"}, {"高畑", "ﾀｶﾊﾀ"}, {"武井", "ﾀｹｲ"}, {"多田", "ﾀﾀﾞ"},
    {"千葉", "ﾁﾊﾞ"}, {"津田", "ﾂﾀﾞ"}, {"寺田", "ﾃﾗﾀﾞ"}, {"中西", "ﾅｶﾆｼ"}, {"西岡", "ﾆｼｵｶ"}, {"野口", "ﾉｸﾞﾁ"}, {"浜田", "ﾊﾏﾀﾞ"},
    {"平野", "ﾋﾗﾉ"}, {"古谷", "ﾌﾙﾔ"}, {"前田", "ﾏｴﾀﾞ"}, {"松下", "ﾏﾂｼﾀ"}, {"三好", "ﾐﾖｼ"}, {"真壁", "ﾏｶﾍﾞ"}, {"森本", "ﾓﾘﾓﾄ"},
    {"安井", "ﾔｽｲ"}, {"山内", "ﾔﾏｳﾁ"}, {"吉野", "ﾖｼﾉ"}, {"渡部", "ﾜﾀﾍﾞ"}, {"小笠原", "ｵｶﾞｻﾜﾗ"}};
constexpr Named kGiven[] = {
    {"一輝", "ｶｽﾞｷ"}, {"大和", "ﾔﾏﾄ"}, {"悠斗", "ﾕｳﾄ"}, {"蒼", "ｿｳ"}, {"陸", "ﾘｸ"}, {"颯太", "ｿｳﾀ"}, {"健太", "ｹﾝﾀ"},
    {"翔平", "ｼｮｳﾍｲ"}, {"拓也", "ﾀｸﾔ"}, {"亮太", "ﾘｮｳﾀ"}, {"雄大", "ﾕｳﾀﾞｲ"}, {"直樹", "ﾅｵｷ"}, {"和也", "ｶｽﾞﾔ"}, {"大輔", "ﾀﾞｲｽｹ"},
    {"慎也", "ｼﾝﾔ"}, {"浩平", "ｺｳﾍｲ"}, {"俊介", "ｼｭﾝｽｹ"}, {"啓太", "ｹｲﾀ"}, {"純一", "ｼﾞｭﾝｲﾁ"}, {"光太郎", "ｺｳﾀﾛｳ"}, {"竜也", "ﾀﾂﾔ"},
    {"駿介", "ｼｭﾝｽｹ"}, {"航大", "ｺｳﾀﾞｲ"}, {"裕貴", "ﾕｳｷ"}, {"圭吾", "ｹｲｺﾞ"}, {"真之", "ﾏｻﾕｷ"}, {"健吾", "ｹﾝｺﾞ"}, {"達郎", "ﾀﾂﾛｳ"},
    {"卓也", "ﾀｸﾔ"}, {"洋平", "ﾖｳﾍｲ"}, {"恭平", "ｷｮｳﾍｲ"}, {"秀人", "ﾋﾃﾞﾄ"}, {"昌平", "ｼｮｳﾍｲ"}, {"陽介", "ﾖｳｽｹ"}, {"康介", "ｺｳｽｹ"},
    {"琢磨", "ﾀｸﾏ"}, {"晃", "ｱｷﾗ"}, {"聖也", "ｾｲﾔ"}, {"祐介", "ﾕｳｽｹ"}, {"隆之介", "ﾘｭｳﾉｽｹ"}, {"剛士", "ﾂﾖｼ"}, {"健人", "ｹﾝﾄ"},
    {"龍", "ﾘｭｳ"}, {"優太", "ﾕｳﾀ"}, {"一真", "ｶｽﾞﾏ"}, {"将吾", "ｼｮｳｺﾞ"}, {"敦", "ｱﾂｼ"}, {"弘樹", "ﾋﾛｷ"}, {"泰介", "ﾀｲｽｹ"},
    {"勇人", "ﾊﾔﾄ"}, {"克也", "ｶﾂﾔ"}, {"崇", "ﾀｶｼ"}, {"大樹", "ﾀﾞｲｷ"}, {"凌", "ﾘｮｳ"}, {"岳", "ｶﾞｸ"}, {"慶太", "ｹｲﾀ"},
    {"義人", "ﾖｼﾄ"}, {"貴之", "ﾀｶﾕｷ"}, {"正太", "ｼｮｳﾀ"}, {"友也", "ﾄﾓﾔ"}, {"海斗", "ｶｲﾄ"}, {"晴也", "ﾊﾙﾔ"}, {"修平", "ｼｭｳﾍｲ"},
    {"賢太", "ｹﾝﾀ"}, {"太一", "ﾀｲﾁ"}, {"篤志", "ｱﾂｼ"}, {"颯真", "ｿｳﾏ"}, {"遼", "ﾘｮｳ"}, {"智史", "ｻﾄｼ"}, {"圭佑", "ｹｲｽｹ"}};
constexpr Named kFemaleGiven[] = {
    {"彩花", "ｱﾔｶ"}, {"千夏", "ﾁﾅﾂ"}, {"里穂", "ﾘﾎ"}, {"結衣", "ﾕｲ"}, {"早紀", "ｻｷ"}, {"真央", "ﾏｵ"}, {"菜月", "ﾅﾂｷ"}, {"美羽", "ﾐｳ"},
    {"遥", "ﾊﾙｶ"}, {"紗希", "ｻｷ"}};
constexpr Named kTrainerGiven[] = {
    {"一郎", "ｲﾁﾛｳ"}, {"正人", "ﾏｻﾄ"}, {"和夫", "ｶｽﾞｵ"}, {"博之", "ﾋﾛﾕｷ"}, {"浩二", "ｺｳｼﾞ"}, {"義男", "ﾖｼｵ"},
    {"昌弘", "ﾏｻﾋﾛ"}, {"清", "ｷﾖｼ"}, {"修", "ｵｻﾑ"}, {"茂樹", "ｼｹﾞｷ"}, {"典夫", "ﾉﾘｵ"}, {"康弘", "ﾔｽﾋﾛ"},
    {"秀雄", "ﾋﾃﾞｵ"}, {"達也", "ﾀﾂﾔ"}, {"哲也", "ﾃﾂﾔ"}, {"文雄", "ﾌﾐｵ"}, {"克己", "ｶﾂﾐ"}, {"幸男", "ﾕｷｵ"},
    {"賢治", "ｹﾝｼﾞ"}, {"敏行", "ﾄｼﾕｷ"}, {"広志", "ﾋﾛｼ"}, {"忠夫", "ﾀﾀﾞｵ"}, {"雅彦", "ﾏｻﾋｺ"}, {"信也", "ｼﾝﾔ"},
    {"孝", "ﾀｶｼ"}, {"俊之", "ﾄｼﾕｷ"}, {"公平", "ｺｳﾍｲ"}, {"武志", "ﾀｹｼ"}, {"邦彦", "ｸﾆﾋｺ"}, {"久志", "ﾋｻｼ"},
    {"照雄", "ﾃﾙｵ"}, {"健司", "ｹﾝｼﾞ"}, {"隆", "ﾀｶｼ"}, {"裕二", "ﾕｳｼﾞ"}, {"浩之", "ﾋﾛﾕｷ"}, {"光男", "ﾐﾂｵ"},
    {"政志", "ﾏｻｼ"}, {"靖", "ﾔｽｼ"}, {"清孝", "ｷﾖﾀｶ"}, {"和久", "ｶｽﾞﾋｻ"}, {"誠司", "ｾｲｼﾞ"}, {"仁", "ﾋﾄｼ"}, {"稔", "ﾐﾉﾙ"},
    {"豊", "ﾕﾀｶ"}, {"晃一", "ｺｳｲﾁ"}, {"克彦", "ｶﾂﾋｺ"}, {"文彦", "ﾌﾐﾋｺ"}, {"裕也", "ﾕｳﾔ"}, {"英二", "ｴｲｼﾞ"},
    {"徹", "ﾄｵﾙ"}, {"寛之", "ﾋﾛﾕｷ"}, {"伸一", "ｼﾝｲﾁ"}, {"宏樹", "ﾋﾛｷ"}, {"利光", "ﾄｼﾐﾂ"}, {"直人", "ﾅｵﾄ"},
    {"勝己", "ｶﾂﾐ"}, {"恭介", "ｷｮｳｽｹ"}, {"敬", "ｹｲ"}, {"剛", "ﾂﾖｼ"}, {"孝治", "ｺｳｼﾞ"}};
constexpr Named kOwnerGiven[] = {
    {"一男", "ｶｽﾞｵ"}, {"二郎", "ｼﾞﾛｳ"}, {"三郎", "ｻﾌﾞﾛｳ"}, {"四郎", "ｼﾛｳ"}, {"五郎", "ｺﾞﾛｳ"}, {"和彦", "ｶｽﾞﾋｺ"},
    {"正樹", "ﾏｻｷ"}, {"信行", "ﾉﾌﾞﾕｷ"}, {"孝之", "ﾀｶﾕｷ"}, {"雅史", "ﾏｻｼ"}, {"重雄", "ｼｹﾞｵ"}, {"勝利", "ｶﾂﾄｼ"},
    {"俊明", "ﾄｼｱｷ"}, {"忠司", "ﾀﾀﾞｼ"}, {"英樹", "ﾋﾃﾞｷ"}, {"幹雄", "ﾐｷｵ"}, {"邦夫", "ｸﾆｵ"}, {"晴美", "ﾊﾙﾐ"},
    {"恵子", "ｹｲｺ"}, {"節子", "ｾﾂｺ"}, {"美智子", "ﾐﾁｺ"}, {"由紀", "ﾕｷ"}, {"千代", "ﾁﾖ"}, {"久美子", "ｸﾐｺ"},
    {"弘", "ﾋﾛｼ"}, {"勉", "ﾂﾄﾑ"}, {"進", "ｽｽﾑ"}, {"登", "ﾉﾎﾞﾙ"}, {"実", "ﾐﾉﾙ"}, {"昇", "ﾉﾎﾞﾙ"}, {"聡", "ｻﾄｼ"},
    {"譲", "ﾕｽﾞﾙ"}, {"肇", "ﾊｼﾞﾒ"}, {"徹", "ﾄｵﾙ"}, {"隆司", "ﾀｶｼ"}, {"政則", "ﾏｻﾉﾘ"}, {"栄一", "ｴｲｲﾁ"},
    {"喜久男", "ｷｸｵ"}, {"善三", "ｾﾞﾝｿﾞｳ"}, {"達夫", "ﾀﾂｵ"}, {"光雄", "ﾐﾂｵ"}, {"武彦", "ﾀｹﾋｺ"}, {"泰造", "ﾀｲｿﾞｳ"},
    {"源一", "ｹﾞﾝｲﾁ"}, {"耕平", "ｺｳﾍｲ"}, {"昭", "ｱｷﾗ"}, {"美保", "ﾐﾎ"}, {"幸子", "ｻﾁｺ"}};

constexpr const char* kColours[] = {"白", "黒", "赤", "青", "黄", "緑", "橙",
                                    "桃", "水色", "海老", "紫", "茶", "鼠", "薄紫"};
constexpr const char* kBodyDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "鋸歯形", "襷", "十字襷", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散", "銭形散",
    "うろこ", "井桁絣", "帯", "四ツ割", "斜縞"};
// Written in the sleeve part, the sawtooth hoops by their own names.
constexpr const char* kSleeveDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "鋸歯形", "襷", "十字襷", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散", "銭形散",
    "うろこ", "井桁絣", "斜縞"};
constexpr const char* kSawtoothHoops[] = {"鋸一輪", "鋸二輪", "鋸三輪"};

QString colour(int i)
{
    return u(kColours[i % std::size(kColours)]);
}

// The surname of person p of the training centres (the jockeys, then the trainers): each
// his own, but a few share one with another, as the families of the stables do.
const Named& familyOf(int p)
{
    constexpr int families = std::size(kFamilies);
    if (p >= 12 && chance({67, key(p)}) < 0.06)
        p = static_cast<int>(chance({68, key(p)}) * p);
    return kFamilies[(p * 97 + 13) % families];
}
const Named& jockeyFamily(int j) { return familyOf(j); }
const Named& trainerFamily(int t) { return familyOf(kJockeys + t); }

// The women among the jockeys: one in fourteen, each of her own given name.
bool isWoman(int j) { return j % 14 == 5; }
const Named& jockeyGiven(int j)
{
    return isWoman(j) ? kFemaleGiven[j / 14 % std::size(kFemaleGiven)] : kGiven[(j * 31 + 7) % std::size(kGiven)];
}
const Named& trainerGiven(int t) { return kTrainerGiven[(t * 23 + 5) % std::size(kTrainerGiven)]; }


// The stems of the owners' and breeders' names that are not people's: clubs, companies,
// farms.
constexpr const char* kStems[] = {
    "アサギリ", "ウスベニ", "オボロヅキ", "カザハヤ", "キリサメ", "コノハ", "サザナミ", "シノノメ", "ソヨカゼ",
    "タマユラ", "ツユハ", "ナナセ", "ニジカ", "ヌノビキ", "ハナサキ", "フウガ", "マツヨイ", "ミズカゼ", "ムラクモ",
    "モエギ", "ヤマセ", "ユラメキ", "ヨイヤミ", "リッカ", "ワカタケ", "アカツメ", "イソカゼ", "ウタカタ", "エニシ",
    "オキツ", "カゲロウ", "キヌガサ", "クモマ", "ケヤキ", "コマクサ", "サトカゼ", "シオカゼ", "ヒシャク", "セセラギ",
    "タカマド", "チグサ", "ツマベニ", "テマリ", "トオミ", "ナルミ", "ニイハル", "ノカゼ", "ハマユウ", "ヒメシャラ",
    "フタツボシ", "ホシカゲ", "マホロ", "ミヤマ", "ムクゲ", "メイゲツ", "モクレン", "ヤチヨ", "ユウバエ", "ヨシキリ",
    "ラクヨウ", "リョウブ", "ルリボシ", "ワタスゲ", "アオギリ", "イチイ", "ウツギ", "エゴノキ", "オニユリ", "カタクリ"};
// The prefixes of the owners who are people and name their horses so.
constexpr const char* kPrefixes[] = {
    "アマネ", "イヅナ", "エイラ", "オトワ", "カンナ", "キサラギ", "クオン", "コトノハ", "サクヤ", "シラナミ",
    "スイセイ", "セイカ", "ソウゲン", "チハヤ", "ツバクロ", "テンザン", "トウゲン", "ナルカミ", "マシロ", "ミカゲ",
    "ムサシノ", "メグリ", "ヤクモ", "ヨザクラ", "ライメイ", "ルリカ", "ワダツミ", "フユメ", "アオバズク", "ハルカゼ"};
constexpr const char* kClubs[] = {"サラブレッドクラブ", "ホースクラブ", "レーシング", "ターフクラブ", "ダービークラブ",
                                  "レーシングクラブ"};
constexpr const char* kCompanies[] = {"ファーム", "商事", "興産", "ステーブル", "ホールディングス", "企画", "物産",
                                      "レーシング", "産業", "エンタープライズ"};
constexpr const char* kFarms[] = {"ファーム", "牧場", "スタッド", "ステーブル"};
// The readings of the words of names written in kanji.
constexpr Named kKanjiWords[] = {{"商事", "ｼｮｳｼﾞ"}, {"興産", "ｺｳｻﾝ"}, {"企画", "ｷｶｸ"}, {"物産", "ﾌﾞｯｻﾝ"},
                                 {"産業", "ｻﾝｷﾞｮｳ"}, {"牧場", "ﾎﾞｸｼﾞｮｳ"}};

// The reading of a name of katakana words and the kanji words above, in half-width katakana.
QString reading(QString name)
{
    for (const Named& w : kKanjiWords)
        name.replace(u(w.name), u(w.reading));
    return toHalfWidth(name);
}
constexpr int kClubCount = std::size(kClubs);

// A colour of the table other than the ones given.
QString colourBut(std::uint64_t seed, const QSet<QString>& others)
{
    for (std::uint64_t k = 0;; ++k) {
        const QString c = colour(static_cast<int>(chance({62, seed, k}) * std::size(kColours)));
        if (!others.contains(c))
            return c;
    }
}

// A body of c1 with its design in c2 and sleeves of c3, with their design in c4 where one
// is given.
Silks designedSilks(const QString& c1, const QString& c2, const QString& body, const QString& c3,
                    const QString& c4 = {}, const QString& sleeve = {})
{
    if (sleeve.isEmpty())
        return {c1 + "，" + c2 + body + "，" + c3 + "袖", body, {}};
    return {c1 + "，" + c2 + body + "，" + c3 + "袖" + c4 + sleeve, body, sleeve};
}

// A body of c1 with the sawtooth in c3, then the sleeves with the sawtooth hoops in c2: body,
// its design, the sleeves, as every other text.
Silks sawtoothSilks(const QString& c1, const QString& c2, const char* hoops, const QString& c3)
{
    return {c1 + "，" + c3 + "鋸歯形，袖" + c2 + u(hoops), "鋸歯形", u(hoops)};
}

// The silks of owner i in one of the registered shapes: body and sleeves of their designs,
// a body design with plain sleeves, sleeves of a colour, the sawtooth hoops, a plain body.
Silks silksShapeOf(int i, int attempt)
{
    const auto draw = [&](int what) { return chance({61, key(i), key(attempt), key(what)}); };
    const std::uint64_t seed = key(i) * 16 + key(attempt);
    const QString c1 = colourBut(seed * 4, {});
    const QString c2 = colourBut(seed * 4 + 1, {c1});
    const QString c3 = colourBut(seed * 4 + 2, {c1});
    const QString c4 = colourBut(seed * 4 + 3, {c3});
    const QString body = u(kBodyDesigns[static_cast<std::size_t>(draw(1) * std::size(kBodyDesigns))]);
    const QString sleeve = u(kSleeveDesigns[static_cast<std::size_t>(draw(2) * std::size(kSleeveDesigns))]);
    const double shape = draw(3);
    if (shape < 0.45)
        return designedSilks(c1, c2, body, c3, c4, sleeve);
    if (shape < 0.75)
        return designedSilks(c1, c2, body, c3);
    if (shape < 0.8)
        return sawtoothSilks(c1, c2, kSawtoothHoops[static_cast<std::size_t>(draw(4) * std::size(kSawtoothHoops))], c3);
    if (shape < 0.97)
        return {c1 + "，" + c3 + "袖", {}, {}};
    return {c1, {}, {}};
}

// The silks of the first owners, which wear every body and sleeve design in turn, then the
// sawtooth hoops; empty for the others.
Silks silksInTurn(int i)
{
    const int bodies = std::size(kBodyDesigns), sleeves = std::size(kSleeveDesigns);
    if (i < bodies)
        return designedSilks(colour(i + 2), colour(i + 5), u(kBodyDesigns[i]), colour(i + 9), colour(i + 12),
                             u(kSleeveDesigns[i % sleeves]));
    if (i < bodies + static_cast<int>(std::size(kSawtoothHoops)))
        return sawtoothSilks(colour(i + 2), colour(i + 5), kSawtoothHoops[i - bodies], colour(i + 9));
    return {};
}

// The silks of every owner, no two alike: the first owners wear every body and sleeve
// design in turn, the others drawn.
const std::vector<Silks>& allSilks()
{
    static const std::vector<Silks> all = [] {
        std::vector<Silks> silks;
        QSet<QString> texts;
        for (int i = 0; i < kOwners; ++i) {
            const Silks inTurn = silksInTurn(i);
            Silks s;
            for (int attempt = 0; s.text.isEmpty() || texts.contains(s.text); ++attempt)
                s = attempt == 0 && !inTurn.text.isEmpty() ? inTurn : silksShapeOf(i, attempt);
            texts.insert(s.text);
            silks.push_back(s);
        }
        return silks;
    }();
    return all;
}

// The owners' shares of the season's horses: a few large clubs, some owners of a dozen or
// more, then a long tail of owners of one to a few horses.
int ownerShare(int o)
{
    constexpr int kClubShares[] = {95, 80, 70, 60, 50, 40};
    if (o < kClubCount)
        return kClubShares[o];
    if (o < kClubCount + 20)
        return 12 + static_cast<int>(chance({63, key(o)}) * 19);
    const double c = chance({63, key(o)});
    return c < 0.35 ? 1 : c < 0.6 ? 2 : c < 0.75 ? 3 : c < 0.85 ? 4 : 5 + static_cast<int>((c - 0.85) / 0.15 * 4);
}

// The breeders' shares: a few large farms, some middle ones, many small breeders.
int breederShare(int b)
{
    constexpr int kFarmShares[] = {260, 200, 160, 120, 100};
    if (b < static_cast<int>(std::size(kFarmShares)))
        return kFarmShares[b];
    if (b < 35)
        return 15 + static_cast<int>(chance({64, key(b)}) * 21);
    const double c = chance({64, key(b)});
    return c < 0.3 ? 1 : c < 0.5 ? 2 : c < 0.65 ? 3 : c < 0.8 ? 4 + static_cast<int>((c - 0.65) / 0.15 * 3)
                                                              : 7 + static_cast<int>((c - 0.8) / 0.2 * 6);
}

// Hands out each of the horses to the owners (or breeders) by their shares, in an order of
// chance; the last one takes what is left.
std::vector<int> shareOut(int horses, int (*share)(int), int most, std::uint64_t what)
{
    std::vector<std::pair<double, int>> places;
    for (int o = 0; static_cast<int>(places.size()) < horses; ++o) {
        if (o >= most)
            throw std::runtime_error("more horses than owners and breeders");
        for (int k = 0; k < share(o) && static_cast<int>(places.size()) < horses; ++k)
            places.push_back({chance({what, key(o), key(k)}), o});
    }
    std::sort(places.begin(), places.end());
    std::vector<int> of;
    for (const auto& [draw, o] : places)
        of.push_back(o);
    return of;
}

// An owner or breeder: its name, the name with its form of company, its reading, and the
// prefix it names its horses with (none for most).
struct Holder {
    QString name;
    QString formal;
    QString kana;
    QString prefix;
};

QString stem(std::uint64_t seed) { return u(kStems[seed % std::size(kStems)]); }

// A person among the owners and breeders: one of the surnames of the people, a given name
// of the owners.
Holder person(std::uint64_t seed)
{
    const Named& family = kFamilies[seed % std::size(kFamilies)];
    const Named& given = kOwnerGiven[(seed / std::size(kFamilies) * 29 + seed * 5) % std::size(kOwnerGiven)];
    const QString name = u(family.name) + u(given.name);
    return {name, name, u(family.reading) + " " + u(given.reading), {}};
}

// Owner o: the clubs first, two of them naming their horses with their own word; then
// people and companies, some of the larger ones naming their horses with a prefix, a
// company with the word of its name.
Holder ownerOf(int o, int attempt)
{
    const std::uint64_t seed = key(o) * 7 + key(attempt) * 1009;
    if (o < kClubCount) {
        const QString word = stem(seed * 11 + 3);
        const QString name = word + u(kClubs[o]);
        return {name, "(株)" + name, reading(name), o == 1 || o == 4 ? word : QString()};
    }
    const bool named = ownerShare(o) >= 3 && chance({69, key(o)}) < 0.45;
    if (chance({60, key(o)}) < 0.6) {
        Holder h = person(seed * 37 + 11);
        if (named)
            h.prefix = u(kPrefixes[static_cast<std::size_t>(chance({70, key(o)}) * std::size(kPrefixes))]);
        return h;
    }
    const QString word = stem(seed * 13 + 5);
    const QString name = word + u(kCompanies[(seed / 3) % std::size(kCompanies)]);
    return {name, "(株)" + name, reading(name), named ? word : QString()};
}

// Breeder b: a few large farms, some middle ones of a family or a word, then small breeders,
// many of them people.
Holder breederOf(int b, int attempt)
{
    const std::uint64_t seed = key(b) * 11 + key(attempt) * 1013;
    // A farm of a word or a surname (with its reading) and a farm's word.
    const auto farm = [](const QString& first, const QString& firstKana, const char* farmWord) {
        const QString name = first + u(farmWord);
        return Holder{name, "(有)" + name, firstKana + reading(u(farmWord)), {}};
    };
    const Named& family = kFamilies[(seed * 41 + 17) % std::size(kFamilies)];
    const QString word = stem(seed * 17 + 9);
    if (b < 5)
        return farm(word, reading(word), kFarms[b % std::size(kFarms)]);
    const double c = chance({71, key(b), key(attempt)});
    if (b >= 35 && c < 0.55)
        return person(seed * 43 + 19);
    if (c < 0.8)
        return farm(u(family.name), u(family.reading), "牧場");
    return farm(word, reading(word), "牧場");
}

// The owners or breeders, no two of one name.
std::vector<Holder> holders(int count, Holder (*of)(int, int))
{
    std::vector<Holder> all;
    QSet<QString> names;
    for (int i = 0; i < count; ++i) {
        Holder h;
        for (int attempt = 0; h.name.isEmpty() || names.contains(h.name); ++attempt)
            h = of(i, attempt);
        names.insert(h.name);
        all.push_back(h);
    }
    return all;
}

// A crown is one owner's: an owner whose crown an owner before it took names its horses with
// a crown still free, a company (whose crown is the word of its name) not at all.
std::vector<Holder> oneOwnerACrown(std::vector<Holder> owners)
{
    QSet<QString> taken;
    for (Holder& h : owners) {
        if (!h.prefix.isEmpty() && taken.contains(h.prefix)) {
            const bool company = h.name.startsWith(h.prefix);
            h.prefix.clear();
            for (std::size_t k = 0; !company && k < std::size(kPrefixes) && h.prefix.isEmpty(); ++k)
                if (!taken.contains(u(kPrefixes[k])))
                    h.prefix = u(kPrefixes[k]);
        }
        taken << h.prefix;
    }
    return owners;
}

const Holder& owner(int o)
{
    static const std::vector<Holder> all = oneOwnerACrown(holders(kOwners, ownerOf));
    return all.at(o);
}

const Holder& breeder(int b)
{
    static const std::vector<Holder> all = holders(kBreeders, breederOf);
    return all.at(b);
}

} // namespace

Silks ownerSilks(int i)
{
    return allSilks().at(i);
}

std::vector<int> ownersOf(int horses)
{
    return shareOut(horses, ownerShare, kOwners, 65);
}

std::vector<int> breedersOf(int horses)
{
    return shareOut(horses, breederShare, kBreeders, 66);
}

// Every silks text must be accepted and parse to the designs it was written for, no two
// owners alike, and the owners together must wear every design.
void checkSilks()
{
    QSet<QString> bodies, sleeves, texts;
    for (int i = 0; i < kOwners; ++i) {
        const Silks s = ownerSilks(i);
        clearFukuParse();
        FukuStr = s.text;
        FukuCheck();
        if (FukuStr != s.text)
            throw std::runtime_error("silks text not accepted: " + s.text.toStdString());
        FukuParse();
        if (DoDes != s.body || SodeDes != s.sleeve)
            throw std::runtime_error("silks text parses otherwise: " + s.text.toStdString());
        if (lenB(s.text) > 60)
            throw std::runtime_error("silks text too long: " + s.text.toStdString());
        if (texts.contains(s.text))
            throw std::runtime_error("two owners in the same silks: " + s.text.toStdString());
        texts << s.text;
        bodies << DoDes;
        sleeves << SodeDes;
    }
    for (const char* d : kBodyDesigns)
        if (!bodies.contains(u(d)))
            throw std::runtime_error(std::string("no silks with the body design ") + d);
    for (const char* d : kSleeveDesigns)
        if (!sleeves.contains(u(d)))
            throw std::runtime_error(std::string("no silks with the sleeve design ") + d);
    for (const char* hoops : kSawtoothHoops)
        if (!sleeves.contains(u(hoops)))
            throw std::runtime_error(std::string("no silks with the sleeve design ") + hoops);
    clearFukuParse();
}

QString jockeyCode(int j) { return code(1101 + j, 5); }
QString jockeyName(int j) { return u(jockeyFamily(j).name) + "　" + u(jockeyGiven(j).name); }
QString jockeyReading(int j) { return u(jockeyFamily(j).reading) + " " + u(jockeyGiven(j).reading); }
QString jockeyShort(int j) { return (u(jockeyFamily(j).name) + u(jockeyGiven(j).name)).left(4); }
QString trainerCode(int t) { return code(1201 + t, 5); }
// Trainers licensed over the thirty-five years to the last one, each in March.
QDate trainerLicensedOn(int t) { return QDate(1990 + t % 35, 3, 1); }
// A trainer is licensed between 28 and 50 and retires at 70: those licensed long ago were
// licensed the younger.
QDate trainerBornOn(int t)
{
    const QDate licensed = trainerLicensedOn(t);
    const double c = chance({72, key(t)});
    const int oldest = std::min(50, 68 - (kSaturday.year() - licensed.year()));
    const int age = 28 + static_cast<int>(c * c * (oldest - 28 + 1));
    return licensed.addYears(-age).addDays(-static_cast<int>(chance({73, key(t)}) * 365));
}
QString trainerName(int t) { return u(trainerFamily(t).name) + "　" + u(trainerGiven(t).name); }
QString trainerReading(int t) { return u(trainerFamily(t).reading) + " " + u(trainerGiven(t).reading); }
// The short name: the surname and the first of the given name, as surnames recur.
QString trainerShort(int t) { return u(trainerFamily(t).name) + u(trainerGiven(t).name).left(1); }
// East (美浦, "1") or west (栗東, "2"): the jockeys and trainers alternate.
QString jockeyTozai(int j) { return j % 2 ? "2" : "1"; }
QString trainerTozai(int t) { return t % 2 ? "2" : "1"; }
QString tozaiName(const QString& tozai) { return tozai == "1" ? "美浦" : "栗東"; }
QString ownerCode(int o) { return code(300001 + o, 6); }
QString ownerName(int o) { return owner(o).name; }
QString ownerFormalName(int o) { return owner(o).formal; }
QString ownerKana(int o) { return owner(o).kana; }
QString ownerPrefix(int o) { return owner(o).prefix; }
QString breederCode(int b) { return code(400001 + b, 6); }
QString breederName(int b) { return breeder(b).name; }
QString breederFormalName(int b) { return breeder(b).formal; }
QString breederKana(int b) { return breeder(b).kana; }

// The town of breeder b: most in the districts of Hidaka and Iburi, one in Aomori.
QString breederTown(int b)
{
    constexpr const char* kTowns[] = {"新ひだか町", "日高町", "浦河町", "新冠町", "安平町", "新ひだか町", "日高町",
                                      "浦河町", "平取町", "千歳市", "新ひだか町", "むかわ町", "新冠町", "様似町",
                                      "安平町", "日高町", "えりも町", "浦河町", "青森県", "新冠町"};
    return u(kTowns[b % std::size(kTowns)]);
}

// The address of breeder b: its prefecture and town.
QString breederAddress(int b)
{
    const QString town = breederTown(b);
    return town.endsWith(u("県")) ? town + u("七戸町") : u("北海道") + town;
}

bool female(int j)
{
    return isWoman(j);
}

// One jockey in nine was licensed in the last five years, each in March, and four of the
// women. The others were licensed five to thirty-five years ago, the women from 1996, when
// the first women were licensed.
QDate licensedOn(int j)
{
    if (female(j) && j % 3 != 0)
        return QDate(2026 - j % 4, 3, 1);
    const int since = female(j) ? 1996 : 1991;
    return QDate(j % 9 == 8 ? 2022 + j / 9 % 5 : since + j % (2022 - since), 3, 1);
}

namespace {

// The days of the wins of each jockey in the sample's races.
std::vector<std::vector<QDate>> gWinDays(kJockeys);

// The wins of a jockey before the sample's season: from eight to nearly forty a year from
// the licence, most of them nearer the fewer, so that only the best of those licensed four
// or five years ago have won a hundred.
int winsBeforeTheSeason(int j)
{
    const QDate start = kSaturday.addDays(-7 * kPastWeeks);
    const double years = std::max(0.0, licensedOn(j).daysTo(start) / 365.25), c = chance({45, key(j)});
    return static_cast<int>(years * (8 + 30 * c * c));
}

} // namespace

void clearWins()
{
    for (std::vector<QDate>& days : gWinDays)
        days.clear();
}

void countWin(int j, const QDate& day)
{
    gWinDays.at(j).push_back(day);
}

// The wins of a jockey before the weekend of a day: those before the season and those of the
// sample's races of the weekends before, so that a mark holds for a weekend's rides.
int winsBefore(int j, const QDate& day)
{
    const QDate saturday = day.addDays(-((day.dayOfWeek() + 1) % 7));
    const std::vector<QDate>& days = gWinDays.at(j);
    return winsBeforeTheSeason(j)
           + static_cast<int>(std::count_if(days.begin(), days.end(), [&](const QDate& d) { return d < saturday; }));
}

// The apprentice code of jockey j on a day (code table 2303), by the wins before it: within
// five years of his licence and up to a hundred wins, 3 kg (▲) up to thirty wins, 2 kg (△)
// up to fifty, 1 kg (☆) else; a woman 4 kg (★) up to fifty wins, 3 kg (▲) up to a hundred,
// and 2 kg (◇) after her apprenticeship.
int minaraiCodeOf(int j, const QDate& day)
{
    const int wins = winsBefore(j, day);
    const bool young = licensedOn(j).addYears(5) > day && wins <= 100;
    if (female(j))
        return !young ? 5 : wins > 50 ? 3 : 4;
    if (!young)
        return 0;
    return wins > 50 ? 1 : wins > 30 ? 2 : 3;
}

// Jockey j's allowance on a day in tenths of a kilogram, 0 for a jockey without one.
int allowanceOf(int j, const QDate& day)
{
    const int c = minaraiCodeOf(j, day);
    return c == 5 ? 20 : 10 * c;
}

// A jockey is licensed out of the school at eighteen, a few older.
QDate jockeyBornOn(int j)
{
    const double c = chance({74, key(j)});
    const int age = 18 + static_cast<int>(c * c * c * 4);
    return licensedOn(j).addYears(-age).addDays(-static_cast<int>(chance({75, key(j)}) * 365));
}

// Whether jockey j rides with an allowance this week.
bool apprentice(int j)
{
    return allowanceOf(j, kSaturday) > 0;
}

} // namespace sample
