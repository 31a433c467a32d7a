// Drives the remote control page in the system's headless Chromium at a phone's size:
//   node remote-page.mjs URL CODE PATTERN [SCREENSHOT.png]
// loads the page, pairs with the code, taps the pattern's button and waits until the page says
// the wall shows it. Exits 0 on success; every wait has a time limit.
import puppeteer from "puppeteer-core";

const [url, code, pattern, screenshot] = process.argv.slice(2);
if (!url || !code || !pattern) {
  console.error("usage: remote-page.mjs URL CODE PATTERN [SCREENSHOT]");
  process.exit(2);
}
const limit = { timeout: 20000 };
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  // Root in CI has no user namespace for the sandbox; the page is our own and local.
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-extensions",
         "--disable-background-networking", "--disable-component-update"],
  timeout: 30000,
});
let status = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(url, { waitUntil: "load", ...limit });
  await page.type("#code", code);
  await page.tap("#pair");
  await page.waitForSelector("#control:not(.hidden)", limit);
  await page.waitForFunction(() => document.getElementById("link").textContent === "live", limit);
  await page.tap(`button[data-pattern="${pattern}"]`);
  await page.waitForFunction((name) => document.getElementById("showing").textContent === name, limit, pattern);
  const foreign = requests.filter((address) => !address.startsWith(new URL(url).origin));
  if (foreign.length > 0) throw new Error("the page asked elsewhere: " + foreign.join(", "));
  if (screenshot) await page.screenshot({ path: screenshot });
  console.log("showing " + pattern);
  status = 0;
} catch (error) {
  console.error(error.message);
} finally {
  await browser.close();
}
process.exit(status);
