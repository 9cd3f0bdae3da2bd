// The HTML report of each procedure opened in headless Chromium with every host name resolving
// to nothing: a section per series, plots drawn with content, and no resource loaded at all.
// A screenshot of each page stays in the build tree. Skipped when chromium is not installed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <regex>
#include <string>

#include "output/html_results_fixture.h"
#include "plot/plot_test_support.h"
#include "plot/plotted_html_report.h"
#include "support/temporary_directory.h"

namespace {

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

const char* pictureStem(Procedure procedure) {
  switch (procedure) {
    case Procedure::LagCorrelations: return "lag-correlations";
    case Procedure::ApproximateEntropy: return "entropy";
    case Procedure::Parameters: break;
  }
  return "parameters";
}

// Chromium headless with no network: every host maps to nothing, and a fresh profile.
std::string chromium(const TemporaryDirectory& profile, const std::string& arguments) {
  return "chromium --headless --no-sandbox --disable-gpu --no-first-run --no-default-browser-check "
         "--disable-extensions --disable-background-networking --disable-component-update "
         "--disable-sync --hide-scrollbars --host-resolver-rules='MAP * ~NOTFOUND' --user-data-dir='" +
         profile.path.string() + "' --virtual-time-budget=4000 " + arguments + " 2>/dev/null";
}

class BrowserOpensReport : public testing::TestWithParam<Procedure> {
 protected:
  void SetUp() override {
    if (!haveProgram("chromium")) GTEST_SKIP() << "chromium is not installed";
  }
};

TEST_P(BrowserOpensReport, ShowsEverySectionDrawsItsPlotsAndLoadsNoResource) {
  RunResults results = exampleRunResults(GetParam());
  TemporaryDirectory directory;
  std::string page = directory.file("report.html");
  ASSERT_EQ(writeHtmlReport(results, page), StatusSuccess);
  std::string html = fileBytes(page);
  std::regex external(R"((src|href)\s*=\s*["']?\s*(https?:|//))", std::regex::icase);
  EXPECT_FALSE(std::regex_search(html, external));

  // A copy of the page that, once loaded, writes down every resource the browser fetched.
  std::string probe = directory.file("probe.html");
  std::string probed = html;
  probed.insert(probed.rfind("</body>"),
                "<script>window.addEventListener('load',function(){setTimeout(function(){"
                "var r=performance.getEntriesByType('resource').map(function(e){return e.name;});"
                "var p=document.createElement('pre');p.id='fetched';p.textContent='fetched '+r.length+':'+r.join(' ');"
                "document.body.appendChild(p);},500);});</script>");
  {
    std::FILE* out = std::fopen(probe.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(probed.data(), 1, probed.size(), out);
    std::fclose(out);
  }
  TemporaryDirectory profile;
  std::string dom;
  ASSERT_EQ(runCommand(chromium(profile, "--dump-dom 'file://" + probe + "'"), &dom), 0);
  ASSERT_NE(dom.find("</html>"), std::string::npos) << dom.substr(0, 400);
  EXPECT_NE(dom.find("<pre id=\"fetched\">fetched 0:</pre>"), std::string::npos)
      << dom.substr(dom.find("<pre id=\"fetched\">") == std::string::npos ? 0 : dom.find("<pre id=\"fetched\">"), 300);

  size_t sections = results.lag.size() + results.entropy.size() + results.parameters.size() + results.leftOut.size();
  EXPECT_EQ(countOf(dom, "<section class=\"series"), sections);
  // The first sections' plots are drawn at once: one SVG per lag series, three per parameters series.
  size_t plotted = GetParam() == Procedure::LagCorrelations ? 1 : GetParam() == Procedure::Parameters ? 3 : 0;
  size_t computed = sections - results.leftOut.size();
  EXPECT_GE(countOf(dom, "<svg "), plotted * std::min<size_t>(computed, EagerPlotSections));
  if (plotted > 0) {
    EXPECT_GE(countOf(dom, "data-done=\"1\""), std::min<size_t>(computed, EagerPlotSections));
  }
  // Every drawn lag plot has its band and its points.
  if (GetParam() == Procedure::LagCorrelations) {
    EXPECT_GE(countOf(dom, "<polygon "), std::min<size_t>(computed, EagerPlotSections));
    EXPECT_GT(countOf(dom, "<circle "), 0u);
  }

  // The run-wide figures are PNG images with content.
  const std::string prefix = "src=\"data:image/png;base64,";
  size_t figures = 0;
  for (size_t at = html.find(prefix); at != std::string::npos; at = html.find(prefix, at + 1)) {
    size_t start = at + prefix.size();
    std::string data = html.substr(start, html.find('"', start) - start);
    QImage figure = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(data)), "PNG");
    EXPECT_TRUE(imageHasContent(figure, 20)) << "figure " << figures;
    ++figures;
  }
  EXPECT_EQ(figures, GetParam() == Procedure::ApproximateEntropy ? 1u : 2u);

  // A screenshot of the page as a reader first sees it, kept in the build tree.
  std::string screenshot = pictureFolder() + "html-" + pictureStem(GetParam()) + ".png";
  std::remove(screenshot.c_str());
  TemporaryDirectory shotProfile;
  runCommand(chromium(shotProfile, "--window-size=1280,2400 --screenshot='" + screenshot + "' 'file://" + page + "'"));
  QImage shot(QString::fromStdString(screenshot), "PNG");
  ASSERT_FALSE(shot.isNull()) << screenshot;
  EXPECT_EQ(shot.width(), 1280);
  EXPECT_TRUE(imageHasContent(shot, 50));
}

INSTANTIATE_TEST_SUITE_P(Procedures, BrowserOpensReport,
                         testing::Values(Procedure::LagCorrelations, Procedure::ApproximateEntropy,
                                         Procedure::Parameters));

// A section further down the page: the screenshot of a page scrolled to one series' section, so
// that its lazily drawn plots show (the picture of a series' section kept in the build tree).
TEST_P(BrowserOpensReport, DrawsASectionFarDownTheLongPageWhenItIsShown) {
  RunResults results = madeUpRunResults(GetParam(), 300);
  TemporaryDirectory directory;
  std::string page = directory.file("long.html");
  ASSERT_EQ(writeHtmlReport(results, page), StatusSuccess);
  std::string html = fileBytes(page);
  html.insert(html.rfind("</body>"),
              "<script>window.addEventListener('load',function(){document.getElementById('s250').scrollIntoView();});"
              "</script>");
  std::string scrolled = directory.file("scrolled.html");
  {
    std::FILE* out = std::fopen(scrolled.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(html.data(), 1, html.size(), out);
    std::fclose(out);
  }
  TemporaryDirectory profile;
  std::string dom;
  ASSERT_EQ(runCommand(chromium(profile, "--dump-dom 'file://" + scrolled + "'"), &dom), 0);
  EXPECT_EQ(countOf(dom, "<section class=\"series"), 300u);
  if (GetParam() == Procedure::ApproximateEntropy) return;
  size_t at = dom.find("id=\"s250\"");
  ASSERT_NE(at, std::string::npos);
  std::string section = dom.substr(at, dom.find("</section>", at) - at);
  EXPECT_NE(section.find("data-done=\"1\""), std::string::npos);
  EXPECT_NE(section.find("<svg "), std::string::npos);
  // Far from both the top and section 250, a section stays undrawn.
  at = dom.find("id=\"s120\"");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(dom.substr(at, dom.find("</section>", at) - at).find("<svg "), std::string::npos);
}

}  // namespace
