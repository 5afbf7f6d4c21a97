/*
 * Invents the type, price, text and photos of an offer from a stream of Dice throws. inventOffer()
 * settles the deal and the kind of property, computes a sale price, lets the matching describe
 * function write the text, scales the price down for rent, and then appends the terms and the
 * shots. The helpers share the caller's Dice by reference, so adding, removing or reordering a
 * throw changes what follows for the same seed.
 */
#include "data/Offers.h"

#include <array>
#include <cmath>

namespace portal {
namespace {

using std::to_string;

void describeFlat(Offer& offer, Dice& dice, int area)
{
    // Indexed by rooms - 1, so a flat must have 1 to 5 rooms; at() throws for any other number.
    constexpr std::array SIZES{"однокомнатная", "двухкомнатная", "трёхкомнатная", "четырёхкомнатная", "пятикомнатная"};
    // The height is thrown before the storey, which is then drawn from 1 to that height. The 9
    // stands twice among six choices, so a third of the buildings have nine floors.
    const int floors = dice.pick({5, 9, 9, 12, 16, 24});
    std::string& text = offer.description;
    text = dice.pick({"Светлая ", "Уютная ", "Просторная ", "Тёплая ", "Современная "});
    // The parentheses build a std::string first, since two plain character pointers cannot be
    // added.
    text += SIZES.at(offer.rooms - 1) + (" квартира площадью " + to_string(area)) + " м², этаж " +
            to_string(dice.between(1, floors)) + " из " + to_string(floors) + ". ";
    text += dice.pick(
        {"Свежий ремонт, встроенная кухня и вся бытовая техника. ",
         "Окна выходят в тихий зелёный двор, балкон застеклён. ", "Высокие потолки, паркет, раздельный санузел. ",
         "Автономное отопление, счётчики на воду и газ. ", "Новый дом с закрытой территорией и подземным паркингом. "});
    text += dice.pick({"Рядом школа, детский сад и супермаркет. ", "До парка пять минут пешком. ",
                       "Остановка транспорта у самого дома. ", "До центра десять минут. "});
}

void describeHouse(Offer& offer, Dice& dice, int area)
{
    std::string& text = offer.description;
    text = dice.pick({"Кирпичный дом", "Новый коттедж", "Добротный дом", "Дом с мансардой"});
    // The size of the plot is thrown for the text alone; the price was already set from the floor
    // area.
    text += " площадью " + to_string(area) + " м² на участке " + to_string(dice.between(5, 20)) + " соток. ";
    text += dice.pick({"Газовое отопление, своя скважина, тёплые полы. ", "Гостиная с камином и выходом на террасу. ",
                       "Все коммуникации подключены, гараж на две машины. "});
    text += dice.pick({"Во дворе фруктовый сад и беседка. ", "Тихая улица, недалеко лес и озеро. ",
                       "Есть баня и летняя кухня. ", "Асфальтированный подъезд. "});
}

void describePlot(Offer& offer, Dice& dice, int hundreds)
{
    std::string& text = offer.description;
    // The size comes from the caller because the price rests on it too. This form of the Russian
    // noun fits numbers from 5 to 20; 3 or 21 would need another ending.
    text = "Ровный участок " + to_string(hundreds) + " соток ";
    text += dice.pick({"под застройку. ", "для дачи и сада. ", "у соснового леса. ", "недалеко от реки. "});
    text += dice.pick({"Свет и газ проходят по границе. ", "Огорожен, пробурена скважина. ",
                       "Круглогодичный подъезд, соседи уже построились. "});
}

const char* inventTerms(const Offer& offer, Dice& dice)
{
    if (offer.dealType == "sale")
        return dice.pick({"Документы готовы к сделке.", "Возможен торг.", "Продаёт собственник."});
    if (offer.dealType == "rent")
        return dice.pick({"Сдаётся на длительный срок.", "Можно с детьми и животными.",
                          "Коммунальные услуги оплачиваются отдельно."});
    return dice.pick({"Заселение круглосуточно.", "Чистое бельё, полотенца и Wi-Fi.", "От трёх суток скидка."});
}

const char* inventCaption(Scene scene, Dice& dice)
{
    // The row is the numeric value of the Scene, so rows must keep the order of that enum.
    constexpr std::array<std::array<const char*, 3>, SCENE_COUNT> CAPTIONS{{
        {"Фасад дома", "Вид с улицы", "Дом и двор"},
        {"Вид на дом", "Дом со стороны двора", "Наш квартал"},
        {"Участок", "Общий вид", "Вид с дороги"},
        {"Гостиная", "Большая комната", "Зона отдыха"},
        {"Кухня", "Встроенная кухня", "Кухня с техникой"},
        {"Спальня", "Светлая спальня", "Гостевая комната"},
    }};
    return dice.percent(15) ? nullptr : dice.pick(CAPTIONS.at(static_cast<size_t>(scene)));
}

std::vector<Shot> inventShots(Scene outside, Dice& dice)
{
    // 8% of offers have no photos. Of the other 92%, one in fifty gets 10 to 14, about 1.8%
    // overall, and the rest get 1 to 6.
    const int count = dice.percent(8) ? 0 : dice.percent(2) ? dice.between(10, 14) : dice.between(1, 6);
    const std::array tour{outside, Scene::LivingRoom, Scene::Kitchen, Scene::Bedroom};
    // Flats may start anywhere in the tour, while a house is shown from outside first. The index
    // wraps round: starting at 2 with four photos gives kitchen, bedroom, outside, living room.
    const int first = outside == Scene::Block ? dice.between(0, 3) : 0;
    std::vector<Shot> shots;
    for (int i = 0; i < count; ++i) {
        const Scene scene = outside == Scene::Plot ? outside : tour.at((first + i) % tour.size());
        shots.push_back({scene, inventCaption(scene, dice)});
    }
    return shots;
}

} // namespace

Offer inventOffer(Dice& dice, const Town& town)
{
    Offer offer;
    // The second throw applies to the 52% that are not for sale, which makes about 31% long lets
    // and 21% daily ones.
    offer.dealType = dice.percent(48) ? "sale" : dice.percent(60) ? "rent" : "rent_daily";
    // A town of 100 thousand gives 330 + 18 * 10 = 510 dollars before the random factor.
    const double dollarsPerMetre = (330 + 18 * std::sqrt(town.thousands)) * dice.real(0.75, 1.35);
    Scene outside = Scene::Block;
    if (dice.percent(town.thousands > 100 ? 68 : 35)) {
        offer.propertyType = "flat";
        offer.rooms = dice.pick({1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 5});
        // Two rooms at 20 each give 14 + 40 = 54 square metres, which at 510 dollars cost 27540.
        const int area = 14 + offer.rooms * dice.between(17, 25);
        offer.dollars = area * dollarsPerMetre;
        describeFlat(offer, dice, area);
    } else if (offer.dealType != "sale" || dice.percent(58)) {
        // Offers to let always take this branch when they are not flats, so a plot is only ever
        // sold. The 58% throw is made for sales alone.
        outside = Scene::House;
        offer.propertyType = "house";
        offer.rooms = dice.between(2, 8);
        const int area = 25 + offer.rooms * dice.between(20, 30);
        offer.dollars = area * dollarsPerMetre * 0.8;
        describeHouse(offer, dice, area);
    } else {
        outside = Scene::Plot;
        offer.propertyType = "plot";
        const int hundreds = dice.between(5, 20);
        offer.dollars = hundreds * dollarsPerMetre * 2;
        describePlot(offer, dice, hundreds);
    }

    constexpr double MONTHS_OF_RENT = 170;
    constexpr double NIGHTS_OF_RENT = 1700;
    // Up to here the amount is a sale price. 27540 dollars become 162 a month or 16.2 a night.
    if (offer.dealType == "rent") {
        offer.dollars /= MONTHS_OF_RENT;
    } else if (offer.dealType == "rent_daily") {
        offer.dollars /= NIGHTS_OF_RENT;
        // Daily lets are never plots, so rooms is at least 1 here. Seven rooms plus three would
        // make ten guests, which is cut to 8.
        offer.guests = std::min(8, offer.rooms + dice.between(1, 3));
    }
    offer.description += inventTerms(offer, dice);
    offer.shots = inventShots(outside, dice);
    return offer;
}

const char* inventStreet(Dice& dice)
{
    // The names are literals, so the pointer stays valid for the whole run. One throw is used
    // however long the list is.
    return dice.pick({"ул. Шевченко",      "ул. Садовая",    "ул. Соборная",         "ул. Леси Украинки",
                      "ул. Ивана Франко",  "просп. Мира",    "ул. Центральная",      "ул. Школьная",
                      "ул. Вишнёвая",      "ул. Парковая",   "просп. Независимости", "ул. Озёрная",
                      "ул. Грушевского",   "ул. Зелёная",    "пер. Тихий",           "ул. Солнечная",
                      "бульв. Каштановый", "ул. Вокзальная", "ул. Сковороды",        "ул. Лесная",
                      "ул. Европейская",   "пер. Яблоневый", "ул. Набережная",       "ул. Цветочная"});
}

} // namespace portal
